// The level progress: the shown level stepping up to the reached one after
// the first fill, the points line without a level entry, the countdown's
// leave and the continue item.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../economy_fixture.h"
#include "pushed_actions.h"
#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "frontend/after_play/level_progress_screen.h"
#include "game/flow/player_table.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::testing {
namespace {

class LevelProgressTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    pushed_actions_install();
    player_tiles_table_set(&table_);
  }
  void TearDown() override {
    player_tiles_table_set(nullptr);
    pushed_actions_remove();
    time_warning_pulse = 0.0f;
    EntryTest::TearDown();
  }
  PlayerTable table_;
};

TEST_F(LevelProgressTest, TheShownLevelStepsUpToTheReachedOneThenTheCountdownStarts) {
  // No level table holds an entry for the points: the reached level is 0
  // and the line shows the whole points.
  record().set_i32(rec::rank_points, 1200);
  const struct {
    int32_t gain;
    int32_t first_shown;
    int32_t steps;  // updates without a line redraw
  } cases[] = {{0, 0, 0}, {2, -2, 2}};
  for (const auto& c : cases) {
    table_.level_gain = c.gain;
    LevelProgressScreen* screen = level_progress_screen_create(3);
    screen->state = kLevelProgressShown;
    screen->step(0.1f);
    EXPECT_EQ(screen->state, kLevelProgressFilling);
    EXPECT_EQ(screen->shown_level, c.first_shown);
    int32_t steps = 0;
    for (int i = 0; i < 100 && screen->state == kLevelProgressFilling; ++i) {
      const int32_t before = screen->shown_level;
      screen->step(0.5f);
      if (screen->shown_level != before) ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.gain;
    EXPECT_EQ(screen->state, kLevelProgressCountdown);
    EXPECT_EQ(screen->shown_level, 0);
    EXPECT_EQ(screen->fill, 1.0f + 0.5f * 0.5f);
    EXPECT_EQ(std::string(ui_text_get_string(screen->progress_label)).substr(0, 5), "1200 ");
    EXPECT_EQ(ui_element_get_visible_flag(screen->time_label), 1);
    screen->destroy(1);
  }
}

TEST_F(LevelProgressTest, TheCountdownLeavesOnceAndTheContinueItemLeavesAtOnce) {
  LevelProgressScreen* screen = level_progress_screen_create(3);
  screen->state = kLevelProgressCountdown;
  timer_start(screen->timer);
  screen->step(0.1f);
  EXPECT_EQ(screen->state, kLevelProgressCountdown);
  EXPECT_STREQ(ui_text_get_string(screen->time_label), "0:05");
  EXPECT_TRUE(pushed().empty());
  // The limit passed: the screen halts and leaves.
  screen->timer.start -= int64_t(10.0 / screen->timer.seconds_per_tick);
  screen->step(0.1f);
  EXPECT_EQ(screen->state, kLevelProgressLeft);
  EXPECT_EQ(screen->halted, 1);
  EXPECT_EQ(pushed(), std::vector<int32_t>{36});
  pushed().clear();
  EXPECT_TRUE(screen->on_item_event(screen->continue_item, 1, nullptr));
  EXPECT_EQ(pushed(), std::vector<int32_t>{36});
  EXPECT_FALSE(screen->on_item_event(screen, 1, nullptr));
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor::testing
