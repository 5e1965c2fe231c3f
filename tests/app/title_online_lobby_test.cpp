// The running title's way into an online lobby, headless on the null
// plug-in, the player signed in online and the title server answered by the
// loopback stand-in: pad 0 takes the main menu's online entry, chooses to
// host, waits out the connection (its wait row's button says Cancel), picks
// the first game kind and reaches the session wait, whose hosting row has no
// cancel, over a game session; the session becomes ready and its lobby lists
// the host. The header names the online pages, not whatever the message at
// their action's id holds.
#include <gtest/gtest.h>

#include <string>

#include "kiln/input/input_system.h"
#include "online/services/online_services.h"
#include "online_walk.h"
#include "support/loopback_service.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_stack.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
using test::lobby_members;
using test::menu_selected;
using test::queue_idle;
using test::root_selected;

constexpr int kFrameLimit = 9000;

struct Walk {
  test::StepWalk walk;
  std::string kind_header;
  std::string connect_button;
  std::string lobby_header;
} g_run;

// The header bar's title and subtitle.
std::string header() {
  const UiPanelHost* host = ui_panel_host_get();
  if (host == nullptr || host->header_bar == nullptr) return "";
  return std::string(host->header_bar->title) + "|" + host->header_bar->subtitle;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_selected() == 0; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"second entry", [] { return menu_selected() == 1; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online entry", test::menu_on_online_entry, ki::X_INPUT_GAMEPAD_A},
    {"match mode", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"host", [] { return root_selected() == 1 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"game kind", [] { return test::on_stage<GameKindScreen>() != nullptr && queue_idle(); }, ki::X_INPUT_GAMEPAD_A,
     [] { g_run.kind_header = header(); }},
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
    {"lobby with its host", [] { return lobby_members() == 1 && queue_idle(); }, 0,
     [] { g_run.lobby_header = header(); }},
};

// The text of the connection's wait row's button.
void connect_button_seen() {
  auto* row = dynamic_cast<ConnectWaitRow*>(ui_modal_top());
  if (row == nullptr || row->button_strip == nullptr) return;
  for (UiElement* e : row->button_strip->children)
    for (UiElement* t : e->children)
      if (auto* text = dynamic_cast<UiText*>(t)) g_run.connect_button = ui_text_get_string(text);
}

void drive(int frame) {
  connect_button_seen();
  g_run.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit);
}

TEST(TitleOnlineLobby, PadsHostASessionThroughTheConnectionAndTheKindChoice) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  g_run = Walk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  EXPECT_EQ(g_run.connect_button, "CANCEL");
  EXPECT_EQ(g_run.kind_header, "ONLINE|MAIN MENU");
  // The lobby names its game kind over the page it came from.
  EXPECT_EQ(g_run.lobby_header, "TEAM GAME|ONLINE");
}

}  // namespace
}  // namespace vantor::host
