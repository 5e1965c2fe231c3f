// The running title, headless, plays the challenge grid's mode-6 item as a
// player reaches it (the main menu's second entry, the item's cell, A). Its
// script sends travellers over the field; the faces they tint are the
// round's count, and the HUD's mode-6 panel shows what is left to the
// target: the target itself at first, then less as the count grows, never
// more than the frame before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "front_flow.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/play/play_phase.h"
#include "kiln/input/input_system.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "tools/sample_scripts.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_root.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 9000;
// The mode-6 item's element on the challenge grid.
constexpr int32_t kModeSixElement = 10;

struct Seen {
  test::StepWalk walk;
  // Each frame's shown count, what its best count left to the target
  // before and after the frame, and the best count last seen.
  std::vector<int64_t> shown;
  std::vector<int64_t> left_before, left_after;
  uint32_t best = 0;
} g_seen;
int g_frame = 0;

void press(uint16_t buttons) { g_seen.walk.pad.press(g_frame, buttons); }

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && test::front_idle() && menu->move_direction == 0 ? menu : nullptr;
}

UiHudMode6Panel* mode6_panel() {
  if (hud_layer_current == nullptr || hud_shown == 0) return nullptr;
  auto* root = dynamic_cast<UiHudRoot*>(hud_layer_current->display_root);
  return root != nullptr ? dynamic_cast<UiHudMode6Panel*>(root->mode_panel) : nullptr;
}

int64_t left(uint32_t best) {
  const int64_t n = int64_t(int32_t(script_game_vars.mode6_target)) - int64_t(int32_t(best));
  return n < 0 ? 0 : n;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_standing() != nullptr; }, 0},
    {"the challenge entry",
     [] {
       MainMenuScreen* menu = menu_standing();
       if (menu == nullptr) return false;
       if (menu->selected == menu->entry_second) return true;
       press(ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
       return false;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"the mode-6 cell",
     [] {
       if (!test::challenge_grid_ready()) return false;
       uint16_t toward = 0;
       if (test::grid_toward(kModeSixElement, &toward)) return true;
       if (toward != 0) press(toward);
       return false;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"its play", [] { return test::playing() && test::phase() == kPhaseRunning; }, 0},
    {"the round ends",
     [] {
       if (UiHudMode6Panel* panel = mode6_panel(); panel != nullptr && test::phase() == kPhaseRunning) {
         g_seen.shown.push_back(std::atoll(ui_text_get_string(panel->count_text)));
         g_seen.left_before.push_back(left(g_seen.best));
         g_seen.best = script_game_vars.mode6_best;
         g_seen.left_after.push_back(left(g_seen.best));
       }
       return script_game_vars.round_over != 0;
     },
     0},
    // The challenge grid's plays end on the session summary.
    {"its result", [] { return test::front_idle() && test::on_stage<SessionSummaryScreen>() != nullptr; }, 0},
};

void drive(int frame) {
  g_frame = frame;
  g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit);
}

TEST(TitleModeSixPanelTest, TheModeSixPanelCountsDownAsTheTravellersTintTheField) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  ASSERT_FALSE(g_seen.shown.empty());
  EXPECT_EQ(g_seen.shown.front(), int64_t(tools::kSampleModeBestTarget));
  for (size_t i = 0; i < g_seen.shown.size(); ++i) {
    // The count the frame's update read, before or after the play's step.
    const int64_t n = g_seen.shown[i];
    EXPECT_TRUE(n == g_seen.left_before[i] || n == g_seen.left_after[i]) << "frame " << i << ": " << n;
    if (i > 0) {
      EXPECT_LE(n, g_seen.shown[i - 1]) << "frame " << i;
    }
  }
  // The round ended on the count: nothing was left at the end.
  EXPECT_GE(g_seen.best, tools::kSampleModeBestTarget);
  EXPECT_EQ(g_seen.shown.back(), 0);
}

}  // namespace
}  // namespace vantor::host
