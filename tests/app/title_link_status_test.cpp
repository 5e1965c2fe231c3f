// The running title's link-status dialog, headless on the null plug-in: pad
// 0 goes from the main menu into the sample item's play; with an online
// game in progress the link goes, and the dialog shows over paused play.
// Carrying on (B) clears the link's status; the next loss shows a new
// dialog, and leaving (A) takes the title back to its start-up, where A
// signs the player in to the main menu again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/link_status_dialog.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/flow/startup_state.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "kiln/input/input_system.h"
#include "online/platform/link_status_dialog.h"
#include "online/services/online_services.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }
int32_t play_phase() { return play_phase_block().play_phase.load(); }
bool dialog_shown() {
  return link_status_dialog.dialog != nullptr && dynamic_cast<LinkStatusDialog*>(ui_modal_top()) != nullptr &&
         link_status_dialog.state == 2 && ui_stage_current_busy() == 0;
}
uint64_t link_status() {
  const OnlineServices* s = online_services_existing();
  return s ? s->link_status : 0;
}
void link_lost() {
  game_kind_word = 2;
  online_services_on_link_lost();
}

struct Walk {
  test::StepWalk walk;
} g_run;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return test::on_stage<ItemPlayScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    // An online game is in progress when the link goes.
    {"play runs", [] { return play_phase() == kPhaseRunning; }, 0, &link_lost},
    {"the dialog over paused play", [] { return dialog_shown() && play_is_suspended(0) != 0; },
     ki::X_INPUT_GAMEPAD_B},
    {"carried on, the status cleared", [] { return link_status_dialog.dialog == nullptr && link_status() == 0; },
     0, &link_lost},
    {"a new dialog", [] { return dialog_shown(); }, ki::X_INPUT_GAMEPAD_A},
    {"left for the start-up's sign-in", [] { return startup_current != nullptr && startup_current->step == 4; },
     ki::X_INPUT_GAMEPAD_A},
    {"main menu again", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, 0},
};

void drive(int frame) { g_run.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitleLinkStatus, TheDialogShowsOverPausedPlayAndItsTwoChoicesWork) {
  g_run = Walk{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  game_kind_word = 0;

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
}

}  // namespace
}  // namespace vantor::host
