// The system's achievements view: the title's table of achievements
// written, read and written again byte for byte, the sample root's file
// being the tool's table; bad texts refused with a reason; the view opened
// by the export lists every achievement of the title with the ones the
// user's profile holds marked earned, takes every pad while open (the
// title reads nothing pressed) and closes on a new press of B on its user's
// pad, whose press the title then does not get until it is let go.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kiln/xam/xam_achievements.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "support/source_dir.h"
#include "tools/sample_achievements.h"

namespace kiln::xam {
namespace {

TEST(TitleAchievementsTable, TheTableRoundTripsAndTheSampleFileIsIt) {
  const std::string text = TitleAchievementsWriteText(vantor::tools::sample_title_achievements());
  std::vector<TitleAchievement> read;
  std::string error;
  ASSERT_TRUE(TitleAchievementsParseText(text, &read, &error)) << error;
  EXPECT_EQ(TitleAchievementsWriteText(read), text);
  ASSERT_EQ(read.size(), 30u);
  EXPECT_EQ(read[21].id, 22u);
  EXPECT_EQ(read[21].name, "First Steps");
  std::ifstream sample(std::string(VANTOR_SOURCE_DIR) + "/sample/game/stand_in/achievements.toml", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, text) << "the sample table is written by vantor_profiletool";
}

// Names and descriptions with quotes, backslashes and control characters
// write as TOML that reads back to the same texts.
TEST(TitleAchievementsTable, AwkwardTextsRoundTrip) {
  const std::vector<TitleAchievement> table = {{1, "Say \"hi\"", "a\\b\tc\nd", 5}, {2, "", "", 0}};
  std::vector<TitleAchievement> read;
  std::string error;
  ASSERT_TRUE(TitleAchievementsParseText(TitleAchievementsWriteText(table), &read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, table[0].name);
  EXPECT_EQ(read[0].description, table[0].description);
  EXPECT_EQ(read[1].gamerscore, 0u);
}

TEST(TitleAchievementsTable, BadTextsAreRefusedWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[[achievement", ""},
      {"name = \"x\"\n", "no [[achievement]]"},
      {"[[achievement]]\nid = 1\nname = \"A\"\ngamerscore = 5\n", "without"},
      {"[[achievement]]\nid = -1\nname = \"A\"\ndescription = \"d\"\ngamerscore = 5\n", "without"},
      {"[[achievement]]\nid = 1\nname = \"A\"\ndescription = \"d\"\ngamerscore = 5\n"
       "[[achievement]]\nid = 1\nname = \"B\"\ndescription = \"e\"\ngamerscore = 5\n",
       "twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<TitleAchievement> read = {{9, "kept", "", 0}};
    std::string error;
    EXPECT_FALSE(TitleAchievementsParseText(c.text, &read, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "kept");
  }
}

class AchievementsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsersResetForTest(true);
    saved_ = ProfilesAll();
    TitleAchievementsSet({{1, "One", "First", 10}, {2, "Two", "Second", 20}, {3, "Three", "Third", 30}});
  }
  void TearDown() override {
    ClearVirtualPads();
    UsersResetForTest(true);
    TitleAchievementsSet({});
    if (const auto it = saved_.find(kStandInXuid); it != saved_.end()) ProfileSet(kStandInXuid, it->second);
  }
  // What the title reads of pad 0 with these buttons held.
  uint16_t read(uint16_t buttons) {
    input::X_INPUT_GAMEPAD pad;
    pad.buttons = buttons;
    SetVirtualPad(0, pad);
    input::X_INPUT_STATE state;
    EXPECT_EQ(XamInputGetState(0, 0, &state), 0u);
    return state.gamepad.buttons;
  }
  std::map<uint64_t, StandInProfile> saved_;
};

TEST_F(AchievementsViewTest, TheViewListsTheTitlesAchievementsWithTheEarnedOnesMarked) {
  StandInProfile profile = saved_.count(kStandInXuid) != 0 ? saved_[kStandInXuid] : StandInProfile{};
  profile.achievements = {2};
  ProfileSet(kStandInXuid, profile);
  EXPECT_EQ(XamShowAchievementsUI(0, 0), 0u);
  const std::optional<AchievementsView> view = AchievementsViewShown();
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->user_index, 0u);
  ASSERT_EQ(view->rows.size(), 3u);
  EXPECT_EQ(view->earned, 1u);
  EXPECT_FALSE(view->rows[0].earned);
  EXPECT_TRUE(view->rows[1].earned);
  EXPECT_EQ(view->rows[1].achievement.name, "Two");
  EXPECT_FALSE(view->rows[2].earned);
  EXPECT_EQ(AchievementsScreensShown(0), 1u);
}

TEST_F(AchievementsViewTest, WhileOpenThePadsReadNothingAndANewBCloses) {
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_B), input::X_INPUT_GAMEPAD_B) << "no view: the pad as it is";
  ASSERT_EQ(XamShowAchievementsUI(0, 0), 0u);
  // B held since before the view opened does not close it.
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_B | input::X_INPUT_GAMEPAD_A), 0u);
  EXPECT_TRUE(AchievementsViewShown().has_value());
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_DPAD_DOWN), 0u);
  EXPECT_EQ(read(0), 0u);
  EXPECT_TRUE(AchievementsViewShown().has_value());
  // A new B closes it; the title gets no B until that press is let go.
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_B), 0u);
  EXPECT_FALSE(AchievementsViewShown().has_value());
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_B | input::X_INPUT_GAMEPAD_DPAD_UP), input::X_INPUT_GAMEPAD_DPAD_UP);
  EXPECT_EQ(read(0), 0u);
  EXPECT_EQ(read(input::X_INPUT_GAMEPAD_B), input::X_INPUT_GAMEPAD_B);
}

}  // namespace
}  // namespace kiln::xam
