// The running title, headless, driven by pad 0: one play of the sample item
// (the main menu's first entry, the first level) read screen by screen. The
// item play screen names the next award to reach; the HUD names it while
// the score climbs past the first two; the score climb names the highest
// award the play reached under its own word; the result names the next
// award again. Under one word the screens show one figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/text/message_texts.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/result_screens.h"
#include "front_flow.h"
#include "game/play/play_state.h"
#include "kiln/input/input_system.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/play_hud.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;

constexpr int kFrameLimit = 9000;
// Past the middle award of the sample item, short of the top one.
constexpr int64_t kPlayedScore = 2500;

struct Seen {
  std::string item_target, hud_first, hud_after, climb_label, climb_value, result_title;
  test::StepWalk walk;
} g_seen;

std::string text_of(const UiText* text) { return text != nullptr ? ui_text_get_string(text) : ""; }

// The HUD award panel's figure, empty until it shows one.
std::string hud_goal() {
  PlayHud* hud = hud_layer_current != nullptr ? hud_layer_current->display_root : nullptr;
  if (hud == nullptr || hud->slots[2] == nullptr) return "";
  auto* panel = dynamic_cast<UiHudAwardPanel*>(ui_hud_slot_get_content(hud->slots[2]));
  return panel != nullptr ? text_of(panel->lower_text) : "";
}

ScoreClimbScreen* climb_done() {
  ScoreClimbScreen* climb = test::front_end() ? test::on_stage<ScoreClimbScreen>() : nullptr;
  return climb != nullptr && climb->stage == kClimbDone && ui_element_is_enabled(climb->continue_item) && test::idle() ? climb : nullptr;
}

PlayResultScreen* result_counted() {
  PlayResultScreen* result = test::front_end() ? test::on_stage<PlayResultScreen>() : nullptr;
  if (result == nullptr || result->shown_score != result->target_score) return nullptr;
  return result;
}

const test::WalkStep kSteps[] = {
    {"main menu", test::main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid", test::grid_ready, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return test::on_stage<ItemPlayScreen>() != nullptr && test::idle(); }, ki::X_INPUT_GAMEPAD_A,
     [] { g_seen.item_target = text_of(test::on_stage<ItemPlayScreen>()->target_text); }},
    {"the HUD's first goal", [] { return test::playing() && test::phase() == kPhaseRunning && !hud_goal().empty(); },
     0,
     [] {
       g_seen.hud_first = hud_goal();
       play_record_get(play_state(), -1)->score = kPlayedScore;
     }},
    {"the HUD's goal after the score", [] { return test::playing() && hud_goal() != g_seen.hud_first; }, 0,
     [] {
       g_seen.hud_after = hud_goal();
       play_phase_end(2);
     }},
    {"score climb", [] { return climb_done() != nullptr; }, ki::X_INPUT_GAMEPAD_A,
     [] {
       const ScoreClimbScreen* climb = climb_done();
       g_seen.climb_label = text_of(climb->target_line->left_text);
       g_seen.climb_value = text_of(climb->target_line->right_text);
     }},
    {"result counted", [] { return result_counted() != nullptr && test::idle(); }, 0,
     [] { g_seen.result_title = text_of(result_counted()->title_text); }},
};

void drive(int frame) { g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitlePlayFigures, OnePlaysTargetIsTheNextAwardOnEveryScreenAndTheClimbLabelsItsFigureAsTheTarget) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));

  const std::string target = get_message_text(fc::kTargetMessage);
  // Before play and at its start: the first award, 1,000.
  EXPECT_EQ(g_seen.item_target, target + ": 1,000");
  EXPECT_EQ(g_seen.hud_first, "1,000");
  // At 2,500 the next award is the top one, on the HUD and on the result.
  EXPECT_EQ(g_seen.hud_after, "3,000");
  EXPECT_EQ(g_seen.result_title, target + ": 3,000");
  // The climb's figure is the middle award the play reached, under the
  // target's word all the same.
  EXPECT_EQ(g_seen.climb_value, "2,000");
  EXPECT_EQ(g_seen.climb_label, target);
}

}  // namespace
}  // namespace vantor::host
