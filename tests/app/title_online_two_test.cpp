// Two title processes on one machine meet in one online lobby. This test's
// title hosts (instance 1, 127.0.0.2) over its own loopback service; once
// its lobby stands, it runs its own binary again as the joiner (instance 2,
// 127.0.0.3, a player of its own) over a second service that shares the
// first one's session directory. Each is driven by its pad script: the
// joiner takes the online entry, chooses to find a session, picks the same
// game kind and, through the connect and session wait screens, reaches the
// host's lobby; both lobbies list both members. The joiner then quits.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/flow/state_manager.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "online_walk.h"
#include "support/loopback_service.h"
#include "support/loopback_sessions.h"

extern char** environ;

namespace vantor::host {
namespace {

namespace ki = kiln::input;
using test::lobby_members;
using test::menu_selected;
using test::queue_idle;
using test::root_selected;

// Frames run as fast as the machine allows; the walks wait on what they
// see, and the limit only ends a run that never gets there.
constexpr int kFrameLimit = 200000;
constexpr auto kJoinerLimit = std::chrono::seconds(120);
// A walk that has not got there by then quits.
constexpr auto kWalkLimit = std::chrono::seconds(150);
constexpr char kJoinerServiceVar[] = "VANTOR_JOINER_SERVICE_PORT";
constexpr char kDatagramPortVar[] = "VANTOR_JOINER_DATAGRAM_PORT";
constexpr uint64_t kJoinerXuid = 0xE000000000000002ull;

struct Joiner {
  pid_t pid = -1;
  int status = -1;
  // True once the joiner process has ended (its status kept).
  bool ended() {
    if (pid > 0) {
      int s = 0;
      if (waitpid(pid, &s, WNOHANG) == pid) {
        status = s;
        pid = -1;
      }
    }
    return pid <= 0 && status >= 0;
  }
  void start(uint16_t service_port, uint16_t datagram_port) {
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    std::string filter = "--gtest_filter=TitleOnlineTwo.TheJoinerFindsTheHostsLobby";
    char* argv[] = {exe, filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kJoinerServiceVar) + "=" + std::to_string(service_port));
    env.push_back(std::string(kDatagramPortVar) + "=" + std::to_string(datagram_port));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) != 0) pid = -1;
  }
  // Waits for the joiner, ending it when it runs past the limit.
  void finish() {
    const auto end = std::chrono::steady_clock::now() + kJoinerLimit;
    while (!ended() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      pid = -1;
      status = -1;
    }
  }
};

// The steps both walks share up to the kind choice, after the match mode's
// entry is pressed.
test::WalkStep menu_steps[] = {
    {"main menu", [] { return menu_selected() == 0; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"second entry", [] { return menu_selected() == 1; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online entry", test::menu_on_online_entry, ki::X_INPUT_GAMEPAD_A},
};

bool kind_choice() { return test::on_stage<GameKindScreen>() != nullptr && queue_idle(); }

// Ends a walk that cannot get there: past its time, or (for the host) once
// the joiner has gone before the host's last step.
void drive_walk(test::StepWalk& walk, int frame, const test::WalkStep* steps, size_t count,
                std::chrono::steady_clock::time_point deadline, bool gave_up) {
  walk.drive(frame, steps, count, kFrameLimit - 1);
  if (std::chrono::steady_clock::now() > deadline || gave_up) state_manager_request_quit();
}

struct HostRun {
  test::StepWalk walk;
  Joiner joiner;
  std::chrono::steady_clock::time_point deadline;
  uint16_t joiner_service = 0;
  uint16_t datagram_port = 0;
} g_host;

const test::WalkStep kHostSteps[] = {
    menu_steps[0],
    menu_steps[1],
    menu_steps[2],
    {"match mode", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"host", [] { return root_selected() == 1 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"game kind", kind_choice, ki::X_INPUT_GAMEPAD_A},
    {"lobby with its host", [] { return lobby_members() == 1 && queue_idle(); }, 0,
     [] { g_host.joiner.start(g_host.joiner_service, g_host.datagram_port); }},
    {"lobby with both", [] { return lobby_members() == 2; }, 0},
    {"joiner done", [] { return g_host.joiner.ended(); }, 0},
};

struct JoinerRun {
  test::StepWalk walk;
  std::chrono::steady_clock::time_point deadline;
} g_joiner;

const test::WalkStep kJoinerSteps[] = {
    menu_steps[0],
    menu_steps[1],
    menu_steps[2],
    {"find", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"game kind", kind_choice, ki::X_INPUT_GAMEPAD_A},
    {"lobby with both", [] { return lobby_members() == 2 && queue_idle(); }, 0},
};

TEST(TitleOnlineTwo, AJoinerFromAnotherProcessMeetsTheHostInItsLobby) {
  // Outlives both services, whose threads it serves.
  testing::LoopbackSessions directory;
  testing::LoopbackService host_service(&testing::tiger_check_value);
  testing::LoopbackService joiner_service(&testing::tiger_check_value);
  directory.install(&host_service);
  directory.install(&joiner_service);
  g_host = HostRun{};
  g_host.joiner_service = joiner_service.port();
  g_host.datagram_port = uint16_t(30000 + getpid() % 30000);
  g_host.deadline = std::chrono::steady_clock::now() + kWalkLimit;
  const test::TitleScriptRun run = test::run_online_walk(
      host_service.port(), kFrameLimit,
      [](int frame) {
        const bool gone_early = g_host.walk.next + 1 < std::size(kHostSteps) && g_host.joiner.ended();
        drive_walk(g_host.walk, frame, kHostSteps, std::size(kHostSteps), g_host.deadline, gone_early);
      },
      {"--net_instance=1"}, g_host.datagram_port);
  g_host.joiner.finish();

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_host.walk.reached, test::StepWalk::names(kHostSteps, std::size(kHostSteps)));
  ASSERT_TRUE(WIFEXITED(g_host.joiner.status)) << g_host.joiner.status;
  EXPECT_EQ(WEXITSTATUS(g_host.joiner.status), 0);
}

// The joiner's side, run only as the host test's second process.
TEST(TitleOnlineTwo, TheJoinerFindsTheHostsLobby) {
  const char* service = std::getenv(kJoinerServiceVar);
  const char* datagram = std::getenv(kDatagramPortVar);
  if (service == nullptr || datagram == nullptr) GTEST_SKIP() << "run by the host's test as its second process";
  kiln::xam::UserSet(0, kJoinerXuid, "Joiner", kiln::xam::kSignedInOnline);
  g_joiner = JoinerRun{};
  g_joiner.deadline = std::chrono::steady_clock::now() + kWalkLimit;
  const test::TitleScriptRun run = test::run_online_walk(
      uint16_t(std::atoi(service)), kFrameLimit,
      [](int frame) {
        drive_walk(g_joiner.walk, frame, kJoinerSteps, std::size(kJoinerSteps), g_joiner.deadline, false);

      },
      {"--net_instance=2"}, uint16_t(std::atoi(datagram)));

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_joiner.walk.reached, test::StepWalk::names(kJoinerSteps, std::size(kJoinerSteps)));
}

}  // namespace
}  // namespace vantor::host
