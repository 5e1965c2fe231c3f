// The four-player HUD as a player sees it, with the sample's fonts, images
// and texts: each participant's roster entry shows the colour square beside
// the name on its first row and the total and count on its second, nothing
// drawn over anything else, and the top-left panel's first row carries the
// play-together caption. The ordinary play's top-right award panel gets the
// same look.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_caption.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_participants.h"
#include "ui/hud/hud_root.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/hud_roster.h"
#include "ui/hud/hud_rows.h"
#include "ui/hud/hud_status.h"
#include "ui/text/ui_text.h"
#include "ui/ui_content_support.h"
#include "ui/widgets/ui_image.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

// Four joined users in game flow 6; the last one has been out of play for
// two seconds, so its card blinks its message.
class FourPlayerGame : public FakeUiGame {
 public:
  uint32_t flow_state_id() override { return hc::kFlowRosterPlay; }
  uint32_t frontend_request_value() override { return 0xF; }
  bool user_record_exists(int32_t) override { return true; }
  const char* user_display_name(int32_t user) override { return kNames[user]; }
  int32_t play_entry_count() override { return 4; }
  bool play_entry_view(int32_t index, UiPlayEntryView* out) override {
    const bool out_of_play = index == 3;
    *out = UiPlayEntryView{index, out_of_play ? 0 : 1, out_of_play ? 2.0f : 0.0f, kTotals[index], index + 1};
    return true;
  }
  static constexpr const char* kNames[4] = {"Vantor", "PLAYER 2", "PLAYER 3", "PLAYER 4"};
  static constexpr int64_t kTotals[4] = {0, 1500, 123456, 7};
};

bool empty(const Box& a) { return !(a.l < a.r && a.t < a.b); }
bool overlap(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
bool inside(const Box& in, const Box& out) { return in.l >= out.l && in.r <= out.r && in.t >= out.t && in.b <= out.b; }

// A text that shows something, laid inside its row.
void expect_text_in_row(UiText* text, const Box& row, const std::string& shown, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(ui_text_get_string(text), shown);
  const Box box = screen_box(text);
  EXPECT_FALSE(empty(box)) << box;
  EXPECT_TRUE(inside(box, row)) << box << " in " << row;
}

// The HUD laid out with the sample's content and texts over a game of the
// given kind.
template <class Game>
class HudSampleTest : public UiContentTest {
 protected:
  void SetUp() override {
    UiContentTest::SetUp();
    ui_game_services_set(&game_);
    message_texts_load();
  }
  void TearDown() override {
    message_texts_reset();
    UiContentTest::TearDown();
  }
  Game game_;
};

using HudFourPlayerTest = HudSampleTest<FourPlayerGame>;

TEST_F(HudFourPlayerTest, EachCardShowsItsSquareNameTotalAndCountOnItsRowsAndThePanelItsCaption) {
  auto* hud = dynamic_cast<UiHudParticipants*>(ui_hud_layer_make_hud());
  ASSERT_NE(hud, nullptr);
  ui_manager_screen_parent_get()->add_child(hud);
  hud->on_stage_enter_begin(nullptr);
  for (int i = 0; i < 8; ++i) step(0.125f);  // the blink's shown half: sin(1.0) > 0

  float safe[4];
  game_.screen_rect(2, safe);
  const Box area{safe[0], safe[1], safe[2], safe[3]};
  std::vector<Box> entries;
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "participant " << i);
    const UiHudParticipants::Entry& e = hud->entries[i];
    ASSERT_NE(e.entry, nullptr);
    UiHudRowPanel* rows = e.entry->rows;
    EXPECT_FALSE(ui_element_is_visible(rows->rows[2])) << "a third row with nothing on it";
    const Box row0 = screen_box(rows->rows[0]), row1 = screen_box(rows->rows[1]);
    const Box entry = screen_box(e.entry);
    EXPECT_TRUE(inside(entry, area)) << entry;
    for (const Box& other : entries) EXPECT_FALSE(overlap(entry, other)) << entry << " and " << other;
    entries.push_back(entry);

    // The square beside the name on row 0, the numbers on row 1.
    UiParticipantCard* card = e.card;
    const Box square = screen_box(card->picture->picture);
    EXPECT_FALSE(empty(square));
    EXPECT_TRUE(inside(square, row0)) << square << " in " << row0;
    expect_text_in_row(card->picture->name, row0, FourPlayerGame::kNames[i], "name");
    UiHudCounterPair* numbers = card->numbers;
    // The marked card's numbers are not refreshed while its message shows.
    const char* totals[4] = {"0", "1,500", "123,456", "0"};
    expect_text_in_row(numbers->first->number, row1, totals[i], "total");
    const std::string count = i == 3 ? get_message_text(hc::kCardAlertMessage) : std::to_string(i + 1);
    EXPECT_FALSE(count.empty());
    expect_text_in_row(numbers->second->number, row1, count, "count");
    // The talking marker, once shown, stands on row 0 before the square.
    ui_hud_roster_entry_show_marker(e.entry, 1);
    step(0.0f);
    const Box marker = screen_box(e.entry->marker);
    EXPECT_FALSE(empty(marker));
    EXPECT_TRUE(inside(marker, row0)) << marker << " in " << row0;
    const Box parts[] = {square, screen_box(card->picture->name), screen_box(numbers->first->number),
                         screen_box(numbers->second->number), marker};
    for (size_t a = 0; a < std::size(parts); ++a)
      for (size_t b = a + 1; b < std::size(parts); ++b)
        EXPECT_FALSE(overlap(parts[a], parts[b])) << "parts " << a << " and " << b << ": " << parts[a] << " "
                                                  << parts[b];
  }

  // The top-left panel: the caption on row 0 above the score.
  auto* panel = dynamic_cast<UiHudScorePanel*>(hud->main_panel);
  ASSERT_NE(panel, nullptr);
  auto* caption = dynamic_cast<UiHudCaption*>(panel->identity);
  ASSERT_NE(caption, nullptr);
  const std::string text = get_message_text(hc::kFlow6CaptionMessage);
  EXPECT_FALSE(text.empty());
  expect_text_in_row(caption->text, screen_box(panel->row_panel->rows[0]), text, "caption");
  expect_text_in_row(panel->score_counter->number, screen_box(panel->row_panel->rows[1]), "0", "score");
}

// An ordinary play part way to its first award, with one status count up.
class AwardPlayGame : public FakeUiGame {
 public:
  int64_t own_score() override { return 400; }
  bool award_service_present() override { return true; }
  uint32_t award_threshold(int32_t tier) override { return 1000u * uint32_t(tier + 1); }
  uint8_t award_reached(int32_t tier) override { return own_score() >= award_threshold(tier) ? 1 : 0; }
  void own_status_counters(int32_t out[3]) override { out[0] = 0, out[1] = 3, out[2] = 0; }
};

using HudAwardPanelTest = HudSampleTest<AwardPlayGame>;

// The top-right panel: the bar and its marks left of the caption on row 0,
// the next goal on row 1, no empty third row, and the status counter hung
// under the panel.
TEST_F(HudAwardPanelTest, BarMarksAndCaptionShareRowZeroAndTheCounterHangsBelow) {
  auto* hud = dynamic_cast<UiHudRoot*>(ui_hud_layer_make_hud());
  ASSERT_NE(hud, nullptr);
  ui_manager_screen_parent_get()->add_child(hud);
  hud->on_stage_enter_begin(nullptr);
  for (int i = 0; i < 8; ++i) step(0.125f);

  UiHudAwardPanel* panel = nullptr;
  for (UiHudSlot* slot : hud->slots)
    if (auto* p = dynamic_cast<UiHudAwardPanel*>(ui_hud_slot_get_content(slot))) panel = p;
  ASSERT_NE(panel, nullptr);
  UiHudRowPanel* rows = panel->row_panel;
  const Box row0 = screen_box(rows->rows[0]), row1 = screen_box(rows->rows[1]);
  EXPECT_FALSE(ui_element_is_visible(rows->rows[2])) << "a third row with nothing on it";
  const Box whole = screen_box(rows);
  EXPECT_LE(whole.b, row1.b) << "the hidden row stays out of the panel";

  expect_text_in_row(panel->upper_text, row0, get_message_text(hc::kGoalCaptionMessage), "caption");
  expect_text_in_row(panel->lower_text, row1, "1,000", "goal");
  const Box caption = screen_box(panel->upper_text);
  std::vector<Box> parts = {screen_box(panel->bar_body[0])};
  for (int32_t i = 0; i < hc::kAwardTiers; ++i) {
    EXPECT_TRUE(ui_element_is_visible(panel->pending_marks[i]));
    EXPECT_FALSE(ui_element_is_visible(panel->reached_marks[i]));
    parts.push_back(screen_box(panel->pending_marks[i]));
  }
  for (size_t a = 0; a < parts.size(); ++a) {
    SCOPED_TRACE(testing::Message() << "part " << a);
    EXPECT_FALSE(empty(parts[a])) << parts[a];
    EXPECT_TRUE(inside(parts[a], row0)) << parts[a] << " in " << row0;
    EXPECT_FALSE(overlap(parts[a], caption)) << parts[a] << " and caption " << caption;
    // The marks may sit on the bar, not on one another.
    if (a == 0) continue;
    for (size_t b = a + 1; b < parts.size(); ++b)
      EXPECT_FALSE(overlap(parts[a], parts[b])) << parts[a] << " and " << parts[b];
  }

  auto* status = dynamic_cast<UiHudStatusPanel*>(hud->status_panel);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(ui_element_get_parent(status), panel);
  ASSERT_TRUE(ui_element_is_visible(status->counter_b));
  const Box counter = screen_box(status->counter_b);
  EXPECT_FALSE(empty(counter)) << counter;
  EXPECT_GE(counter.t, whole.b) << counter << " under " << whole;
  EXPECT_GE(counter.l, whole.l) << counter << " under " << whole;
  EXPECT_LE(counter.r, whole.r) << counter << " under " << whole;
}

}  // namespace
}  // namespace vantor
