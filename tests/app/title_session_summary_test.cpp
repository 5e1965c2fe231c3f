// The running title, headless, plays a level of the challenge grid (the
// main menu's second entry) through to the session summary and back: A on
// the open item info screen starts the grid's selected level, a short timed
// round of its own ends the play, the summary counts the play's score up
// and its back button returns to the challenge grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "kiln/input/input_system.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/dialogs/item_callout.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 9000;
// Above the level's thresholds, so the round is passed and no continue is offered.
constexpr int64_t kPlayScore = 12345;

// A grouped number text's value.
int64_t shown_value(std::string text) {
  std::erase(text, ',');
  return std::stoll(text);
}

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && queue_idle() && menu->move_direction == 0 ? menu : nullptr;
}

// The open item info screen over the challenge grid, its callout shown.
bool challenge_grid() {
  OpenItemInfoScreen* s = test::on_stage<OpenItemInfoScreen>();
  return s != nullptr && queue_idle() && menu_object != nullptr && menu_object->mode == 3 && s->dialog != nullptr &&
         s->dialog->visible != 0 && s->last_item != nullptr;
}

struct Seen {
  test::StepWalk walk;
  int32_t played_table = -9;
  bool summary_has_record = false;
  std::vector<std::string> counted;
} g_seen;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_standing() != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"its second entry",
     [] {
       MainMenuScreen* menu = menu_standing();
       return menu != nullptr && menu->selected == menu->entry_second;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"challenge grid", challenge_grid, ki::X_INPUT_GAMEPAD_A},
    {"its level plays",
     [] { return play_session_current() != nullptr && play_phase_block().play_phase.load() == kPhaseRunning; }, 0,
     [] {
       g_seen.played_table = selected_table_get();
       play_record_get(play_state(), -1)->score = kPlayScore;
     }},
    // The round's own timed rule ends it; the summary counts the score up.
    {"session summary counted",
     [] {
       SessionSummaryScreen* s = test::on_stage<SessionSummaryScreen>();
       if (s == nullptr || s->score_row == nullptr) return false;
       const std::string shown = ui_text_get_string(s->score_row->right_text);
       if (g_seen.counted.empty() || g_seen.counted.back() != shown) g_seen.counted.push_back(shown);
       g_seen.summary_has_record = s->selected_record() != nullptr;
       return queue_idle() && s->timer >= 1.0f;
     },
     ki::X_INPUT_GAMEPAD_B},
    {"back on the challenge grid", challenge_grid, 0},
};

void drive(int frame) { g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitleSessionSummary, AChallengeGridPlayEndsOnTheSummaryWhichCountsItsScoreAndGoesBackToTheGrid) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const std::filesystem::path root = test::sample_root_with_play_script(
      dir.path(), "game.apply_settings({timed_rule = true, timed_rule_seconds = 2})\nfunction play_main() end\n");
  ASSERT_FALSE(root.empty());
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  last_play_results_free();

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  // The grid lists parameter table 2's levels, and its play took its level from there.
  EXPECT_EQ(g_seen.played_table, 2);
  EXPECT_TRUE(g_seen.summary_has_record);
  // Seen once the page stands, the count is still under way.
  ASSERT_GE(g_seen.counted.size(), 2u) << "the score counts up over several frames";
  EXPECT_LT(shown_value(g_seen.counted.front()), kPlayScore);
  EXPECT_EQ(g_seen.counted.back(), "12,345");
}

}  // namespace
}  // namespace vantor::host
