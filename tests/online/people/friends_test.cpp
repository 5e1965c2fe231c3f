// Friends and awards on the stand-in profiles: the refresh skips pending
// requests either way, keeps the first hundred and reads gamertags safely;
// a busy list is left alone; a JSON reply replaces or only marks the list;
// award jobs write the mapped achievement, retried up to five times, and
// write nothing for a user without a record or an unmapped award.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kiln/xam/xam_achievements.h"
#include "kiln/xam/xam_people.h"
#include "net/core/name_hash.h"
#include "online/people/friends.h"
#include "online/platform/platform_services.h"
#include "platform/bytes/byte_io.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

class Friends : public test::PlatformTest {
 protected:
  Friends() {
    sign_in_primary(false);
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
  }
  ~Friends() override {
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
    friends_max_release();
  }
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const TextRecord128& e : friends_list.entries) out.push_back(e.display_name);
    return out;
  }
};

TEST_F(Friends, TheRefreshLeavesOutPendingRequestsAndHandsTheListOn) {
  EXPECT_EQ(friends_list_refresh(0), 0u);
  EXPECT_EQ(names(), (std::vector<std::string>{"Aster", "Cobalt", "Ember"}));
  EXPECT_EQ(friends_list.entries[1].user_id, 0xE000000000000103ull);
  EXPECT_EQ(friends_list.entries[1].name, "Cobalt");
  EXPECT_EQ(friends_list.enumeration_complete, 1);
  ASSERT_NE(friends_max, nullptr);
  EXPECT_EQ(*friends_max, 100u);
  // Busy: nothing changes.
  friends_list.entries.clear();
  EXPECT_EQ(friends_list_refresh(0), 0u);
  EXPECT_TRUE(friends_list.entries.empty());
}

TEST_F(Friends, AtMostAHundredAndAFailedEnumeratorKeepsTheList) {
  xam::StandInProfile many;
  for (int i = 0; i < 105; ++i) many.friends.push_back({0x100u + uint64_t(i), "f" + std::to_string(i), 0});
  xam::ProfileSet(xam::kStandInXuid, many);
  friends_list_refresh(0);
  // The enumeration asks for 100; the list keeps the first hundred accepted.
  ASSERT_EQ(friends_list.entries.size(), 100u);
  EXPECT_EQ(friends_list.entries[99].name, "f99");
  friends_list.enumeration_complete = 0;
  xam::SetXamFault("XamFriendsCreateEnumerator", {0x80004005u, 0, 1});
  friends_list_refresh(0);
  EXPECT_EQ(friends_list.entries.size(), 100u);
  EXPECT_EQ(friends_list.enumeration_complete, 1);
}

TEST_F(Friends, SystemEntriesAreReadWithinTheirBytes) {
  uint8_t entries[2 * 196] = {};
  store_be64(entries, 0x42);
  std::memset(entries + 8, 'x', 16);  // no terminator in the 16 bytes
  store_be64(entries + 196, 0x43);
  std::memcpy(entries + 196 + 8, "Ok", 2);
  const SystemFriendEntry e = system_friend_entry_read(entries);
  EXPECT_EQ(std::string(e.gamertag), std::string(15, 'x'));
  friends_max = new uint32_t(100);
  // A count beyond the buffer is cut to what it holds.
  friends_list_fill_from_entries(entries, 50, sizeof entries);
  EXPECT_EQ(names(), (std::vector<std::string>{std::string(15, 'x'), "Ok"}));
}

TEST_F(Friends, AJsonReplyReplacesOrMarksTheList) {
  friends_list.entries.push_back(TextRecord128{.name = "Old", .display_name = "Old", .user_id = 1});
  struct Case {
    const char* reply;
    std::vector<std::string> names;
    uint8_t marked;
  };
  const Case cases[] = {
      {"not json", {"Old"}, 0},
      {R"({"other":1})", {"Old"}, 1},
      {R"({"friends":1,"list":[]})", {}, 1},
      {R"({"friends":1,"list":[{"name":"A","status":"s","id":"K"},{"name":"B","status":"t","id":"k"}]})",
       {"A", "B"},
       1},
  };
  for (const Case& c : cases) {
    friends_list.enumeration_complete = 0;
    friends_list_load_json(c.reply);
    EXPECT_EQ(names(), c.names) << c.reply;
    EXPECT_EQ(friends_list.enumeration_complete, c.marked) << c.reply;
  }
  // Keys hash lower-cased: the two elements share one id.
  EXPECT_EQ(friends_list.entries[0].user_id, friends_list.entries[1].user_id);
  EXPECT_EQ(friends_list.entries[0].user_id, name_hash64("friend:k"));
  // The key text, the friend's name and the second value each have their text.
  EXPECT_EQ(friends_list.entries[1].name, "friend:k");
  EXPECT_EQ(friends_list.entries[1].text_b, "t");
  EXPECT_EQ(friends_list.entries[1].text_a, "");
}

TEST_F(Friends, AwardJobsWriteTheMappedAchievementAndRetryFiveTimes) {
  struct Case {
    int32_t user;
    uint32_t award;
    uint32_t failures;
    uint32_t attempts;
    uint32_t retries_left;
    bool written;
  };
  const Case cases[] = {
      {0, 3, 0, 1, 5, true},   {0, 3, 1, 2, 4, true},   {0, 3, 6, 6, 0, false},
      {2, 3, 0, 0, 5, false},  // no record for the user
      // No achievement for the award: id -1 is written, and the console,
      // which knows the title's achievements, refuses it every time.
      {0, 33, 0, 6, 0, false},
  };
  // The title's table holds every mapped achievement.
  std::vector<xam::TitleAchievement> table;
  for (uint32_t award = 0; award < 34; ++award)
    if (award_achievement_id(award) >= 0) table.push_back({uint32_t(award_achievement_id(award)), "a", "b", 10});
  for (const Case& c : cases) {
    xam::ProfilesResetForTest();
    xam::TitleAchievementsSet(table);
    if (c.failures) xam::SetXamFault("XUserWriteAchievements", {0, 0x80004005u, c.failures});
    AwardJob job(uint32_t(c.user), c.award, 1.0f);
    for (int run = 0; run < 10 && job.state != kTaskDone; ++run) job.first_step();
    EXPECT_EQ(job.state, kTaskDone);
    EXPECT_EQ(job.attempts, c.attempts) << c.award << " " << c.failures;
    EXPECT_EQ(job.retries, c.retries_left) << c.failures;
    const auto profile = xam::ProfileGet(xam::kStandInXuid);
    EXPECT_EQ(profile->achievements.size(), c.written ? 1u : 0u);
    if (c.written) {
      EXPECT_EQ(profile->achievements[0], uint32_t(award_achievement_id(c.award)));
    }
    xam::AsyncResetForTest();
  }
  xam::TitleAchievementsSet({});
  EXPECT_EQ(award_achievement_id(34), -1);
  EXPECT_EQ(award_achievement_id(33), -1);
}

}  // namespace
}  // namespace vantor
