// The running title's way into an online lobby, headless on the null
// plug-in, the player signed in online and the title server answered by the
// loopback stand-in: pad 0 takes the main menu's online entry, chooses to
// host, waits out the connection, picks the first game kind and reaches
// the session wait, whose hosting row has no cancel, over a game session;
// the session becomes ready and its lobby lists the host.
#include <gtest/gtest.h>

#include <string>

#include "core/text/action_queue.h"
#include "frontend/online_screens/member_panels.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "kiln/input/input_system.h"
#include "online/services/online_services.h"
#include "support/loopback_service.h"
#include "title_boot.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 9000;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

// The carousel's entry once it stands still.
int32_t menu_selected() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && queue_idle() && menu->move_direction == 0 ? menu->selected : -2;
}

int32_t root_selected() {
  auto* screen = test::on_stage<MatchModeScreen>();
  auto* list = screen != nullptr ? dynamic_cast<UiListWidget*>(screen->root) : nullptr;
  return list != nullptr ? list->selected : -2;
}

// The members the lobby's panels list (the session's member lists).
int32_t lobby_members() {
  auto* lobby = test::on_stage<OnlineLobbyScreen>();
  if (lobby == nullptr) return -1;
  int32_t n = 0;
  for (MemberListPanel* panel : {static_cast<MemberListPanel*>(lobby->panel_left),
                                 static_cast<MemberListPanel*>(lobby->panel_right),
                                 static_cast<MemberListPanel*>(lobby->panel_centre)})
    if (panel != nullptr) n += panel->row_count();
  return n;
}

struct Walk {
  test::StepWalk walk;
} g_run;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_selected() == 0; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"second entry", [] { return menu_selected() == 1; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online entry",
     [] {
       MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
       return menu_selected() >= 0 && menu->selected == menu->entry_d;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"match mode", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"host", [] { return root_selected() == 1 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"game kind", [] { return test::on_stage<GameKindScreen>() != nullptr && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    // Hosting needs no other machine: the wait has nothing to cancel, and
    // the session, ready on its own, opens the lobby with this player in it.
    {"session wait, hosting",
     [] {
       auto* wait = test::on_stage<SessionWaitScreen>();
       return (wait != nullptr && wait->join_row_shown != 0 && dynamic_cast<SessionJoinRow*>(ui_modal_top()) &&
               online_session_get(online_services_existing()) != nullptr) ||
              lobby_members() > 0;
     },
     0},
    {"lobby with its host", [] { return lobby_members() == 1 && queue_idle(); }, 0},
};

void drive(int frame) { g_run.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitleOnlineLobby, PadsHostASessionThroughTheConnectionAndTheKindChoice) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  g_run = Walk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
}

}  // namespace
}  // namespace vantor::host
