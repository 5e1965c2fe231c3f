// The running title's event reports, headless on the null plug-in: with the
// player signed in online, the title server answered by the loopback
// stand-in of the online service and the report address and signing text
// set, pad 0 goes from the main menu into play and, through the pause
// menu's quit (or the play's own end), back to the grid. Each report reaches
// a loopback HTTP service soon after its event: the record's load reports
// before the player's first choice on the menu, the play's start report
// while the play runs, a selection report for each step; every address
// carries the body's signature, and the signing text is nowhere in what was
// sent or logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/network/net_side.h"
#include "core/text/action_queue.h"
#include "data/requests/request_pipeline.h"
#include "ui/widgets/ui_list_widget.h"
#include "frontend//screens/front_screens.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "platform/maths/md5.h"
#include "support/http_service.h"
#include "support/loopback_service.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr char kSigningText[] = "loopback-signing-text";

// The 87 characters the signature follows: the loopback service's address.
std::string base_address(uint16_t port) {
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/reports/";
  base.append(87 - base.size() - 5, 'r');
  return base + "?sig=";
}

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }
int32_t play_phase() { return play_phase_block().play_phase.load(); }

// The event names of the reports received so far, in their order.
testing::HttpService* reports_seen = nullptr;
std::vector<std::string> event_names() {
  std::vector<std::string> names;
  for (const std::string& request : reports_seen->requests()) {
    const size_t at = request.find("\"eventName\":\"");
    if (at == std::string::npos) continue;
    const size_t start = at + 13;
    names.push_back(request.substr(start, request.find('"', start) - start));
  }
  return names;
}
bool reported(const char* name) {
  for (const std::string& n : event_names())
    if (n == name) return true;
  return false;
}

struct Walk {
  size_t next = 0;
  test::PadWalk pad;
  std::vector<std::string> reached;
  std::vector<size_t> reports_at_step;
} g_run;

struct Step {
  const char* name;
  std::function<bool()> ready;
  uint16_t buttons;
  // A step of the way out of play, passed over once play has ended anyway.
  bool in_play = false;
};

bool pause_showing() { return play_phase() != kPhaseIdle && test::on_stage<PauseMenuScreen>() != nullptr; }
bool back_in_front_end() { return play_phase() == kPhaseIdle && test::on_stage<GridItemDetailsScreen>() != nullptr; }

const Step kSteps[] = {
    {"main menu, the record's reports in",
     [] { return test::on_stage<MainMenuScreen>() && queue_idle() && reported("profileLoad"); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return test::on_stage<ItemPlayScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"play runs, its start reported", [] { return play_phase() == kPhaseRunning && reported("playStartStats"); },
     ki::X_INPUT_GAMEPAD_START},
    {"pause menu", pause_showing, ki::X_INPUT_GAMEPAD_DPAD_DOWN, true},
    {"second row", pause_showing, ki::X_INPUT_GAMEPAD_DPAD_DOWN, true},
    {"third row", pause_showing, ki::X_INPUT_GAMEPAD_DPAD_DOWN, true},
    {"fourth row", pause_showing, ki::X_INPUT_GAMEPAD_DPAD_DOWN, true},
    {"quit row",
     [] {
       PauseMenuScreen* s = pause_showing() ? test::on_stage<PauseMenuScreen>() : nullptr;
       return s != nullptr && ui_list_widget_selected_entry(s->list) == s->quit_row;
     },
     ki::X_INPUT_GAMEPAD_A, true},
    {"confirmation", [] { return quit_dialog_instance != nullptr; }, ki::X_INPUT_GAMEPAD_A, true},
    {"back on the grid, every report out",
     [] { return back_in_front_end() && requests_pending() == 0; }, 0},
};
constexpr size_t kLastStep = std::size(kSteps) - 1;

void drive(int frame) {
  if (frame >= kFrameLimit || g_run.next == std::size(kSteps)) state_manager_request_quit();
  if (g_run.pad.busy(frame)) return;
  if (g_run.next < kLastStep && kSteps[g_run.next].in_play && back_in_front_end()) g_run.next = kLastStep;
  if (g_run.next >= std::size(kSteps) || !kSteps[g_run.next].ready()) return;
  // The reports go out over the loopback on their own time: the menu steps
  // wait until the last step's selection has arrived.
  if (g_run.next >= 1 && g_run.next <= 3 && event_names().size() <= g_run.reports_at_step.back()) return;
  const Step& step = kSteps[g_run.next++];
  g_run.reached.emplace_back(step.name);
  g_run.reports_at_step.push_back(event_names().size());
  if (step.buttons != 0) g_run.pad.press(frame, step.buttons);
}

std::string file_text(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return all;
}

TEST(TitleReports, EventReportsReachTheServiceFromTheMenuIntoPlayAndBack) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::HttpService reports;
  reports.set(testing::HttpService::kReply, 200, "{}");
  reports_seen = &reports;
  const std::string remap = "1000:0,1020:" + std::to_string(title_server.port()) + ",80:21080";
  const std::string base = base_address(reports.port());
  ASSERT_EQ(base.size(), 87u);

  // An earlier title run in this process ended the network side's list.
  net_teardown_reopen();
  g_run = Walk{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(
      dir.path(), kFrameLimit + 1, &drive,
      {"--profile_online=true", "--net_port_remap=" + remap, "--request_base_address=" + base,
       std::string("--request_signing_text=") + kSigningText},
      /*paced=*/true);

  // The run's flags went back to their defaults as it ended.
  net_teardown_reopen();
  user_record_default_init(&user_records[0]);
  reports_seen = nullptr;

  EXPECT_EQ(run.result, 0);
  ASSERT_GE(g_run.reached.size(), 5u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(g_run.reached[i], kSteps[i].name);
  ASSERT_EQ(g_run.reached.back(), kSteps[kLastStep].name);
  EXPECT_TRUE(title_server.seen().hello_valid);

  // The record's three load reports in their order, one play start, and a
  // selection for each step through the menus, each arriving before the
  // walk went on.
  reports_seen = &reports;
  const std::vector<std::string> names = event_names();
  reports_seen = nullptr;
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  ASSERT_LT(at("profileLoad"), std::ptrdiff_t(names.size()));
  EXPECT_EQ(at("installEvent") + 1, at("firstPlay"));
  EXPECT_EQ(at("firstPlay") + 1, at("profileLoad"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "playStartStats"), 1);
  EXPECT_GE(std::count(names.begin(), names.end(), "menuSelection"), 5);
  const std::vector<size_t>& seen = g_run.reports_at_step;
  for (size_t step = 1; step <= 3; ++step) EXPECT_GT(seen[step], seen[step - 1]) << kSteps[step].name;
  EXPECT_GT(seen.back(), seen[3]);

  for (const std::string& request : reports.requests()) {
    ASSERT_EQ(request.rfind("POST /reports/", 0), 0u) << request;
    const size_t body_at = request.find("\r\n\r\n");
    ASSERT_NE(body_at, std::string::npos);
    const std::string body = request.substr(body_at + 4);
    std::string signature;
    md5_hex_string((body + kSigningText).c_str(), &signature);
    const std::string path = base.substr(base.find("/reports/")) + signature;
    EXPECT_EQ(request.substr(5, path.size() + 1), path + " ") << request;
    EXPECT_EQ(request.find(kSigningText), std::string::npos);
  }
  EXPECT_EQ(file_text(dir.path()).find(kSigningText), std::string::npos);
}

}  // namespace
}  // namespace vantor::host
