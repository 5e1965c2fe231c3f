// Two title processes on one machine share one online session. This test's
// title hosts (instance 1, 127.0.0.2) over its own loopback service; once
// its lobby stands, it runs its own binary again as the joiner (instance 2,
// 127.0.0.3, a player of its own) over a second service that shares the
// first one's session directory. Each is driven by its pad script: the
// joiner takes the online entry, chooses to find a session, picks the same
// game kind and, through the connect and session wait screens, reaches the
// host's lobby; both lobbies list both members. From there each case goes
// its own way: the joiner quits and the host's lobby sees it depart; the
// host leaves and the joiner is told that the owner left and goes back to
// the menu; the host's countdown, stepped on by the network clock, starts
// the session's match in both processes. The joiner tells the host what it
// reached through a pipe, and its exit status says whether its walk passed.
#include <gtest/gtest.h>

#include <fcntl.h>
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

#include "core/session/session_constants.h"
#include "front_flow.h"
#include "frontend/constants.h"
#include "game/flow/state_manager.h"
#include "game/play/play_session.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "net/core/net_basics.h"
#include "online/services/online_services.h"
#include "online_walk.h"
#include "support/loopback_service.h"
#include "support/loopback_sessions.h"
#include "tools/sample_core.h"
#include "ui/toolkit/ui_modal_stack.h"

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
constexpr int kFrameLimit = 400000;
constexpr auto kJoinerLimit = std::chrono::seconds(150);
// A walk that has not got there by then quits.
constexpr auto kWalkLimit = std::chrono::seconds(180);
constexpr char kJoinerServiceVar[] = "VANTOR_JOINER_SERVICE_PORT";
constexpr char kDatagramPortVar[] = "VANTOR_JOINER_DATAGRAM_PORT";
constexpr char kReportVar[] = "VANTOR_JOINER_REPORT_FD";
constexpr uint64_t kJoinerXuid = 0xE000000000000002ull;
// What the joiner reports: its lobby lists both members; it plays (then the
// item's id and a new line).
constexpr char kReportLobby = 'L';
constexpr char kReportPlay = 'P';
// The host's network clock runs ahead of the wall clock by at most this
// much, inside the deadline of a silent peer less two of its keep-alives,
// so the other process keeps up while the countdown is hurried on.
constexpr double kClockLeadSeconds =
    double(session_constants::kPeerTimeoutMs - 2 * session_constants::kKeepAliveMs) / 1000.0;
constexpr float kClockStep = 0.125f;

struct Joiner {
  pid_t pid = -1;
  int status = -1;
  int reports_fd = -1;
  std::string reports;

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
  // Everything the joiner has reported so far.
  const std::string& read() {
    char buffer[64];
    ssize_t n;
    while (reports_fd >= 0 && (n = ::read(reports_fd, buffer, sizeof buffer)) > 0) reports.append(buffer, size_t(n));
    return reports;
  }
  bool reported(char what) { return read().find(what) != std::string::npos; }
  // The item the joiner reported playing; -1 before.
  int64_t played() {
    const std::string& r = read();
    const size_t at = r.find(kReportPlay);
    const size_t end = at == std::string::npos ? at : r.find('\n', at);
    return end == std::string::npos ? -1 : std::atoll(r.substr(at + 1, end - at - 1).c_str());
  }
  void start(const std::string& test_name, uint16_t service_port, uint16_t datagram_port) {
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    int fds[2];
    if (n <= 0 || pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    reports_fd = fds[0];
    std::string filter = "--gtest_filter=TitleOnlineTwo." + test_name;
    char* argv[] = {exe, filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kJoinerServiceVar) + "=" + std::to_string(service_port));
    env.push_back(std::string(kDatagramPortVar) + "=" + std::to_string(datagram_port));
    env.push_back(std::string(kReportVar) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) != 0) pid = -1;
    close(fds[1]);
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
    if (reports_fd >= 0) close(reports_fd);
    reports_fd = -1;
  }
};

bool kind_choice() { return test::on_stage<GameKindScreen>() != nullptr && queue_idle(); }

// The session's match runs here: the play state holds the session's item.
int64_t played_item() {
  const PlaySessionObject* s = test::playing() ? play_session_current() : nullptr;
  return s != nullptr ? int64_t(s->data_id) : -1;
}

// The item an online session of the first kind plays.
constexpr int64_t kSessionItem = int64_t(tools::kSampleTeamItemKey);

template <class T>
bool modal_on_top() {
  return dynamic_cast<T*>(ui_modal_top()) != nullptr;
}

// Leaving a lobby ends its session and goes back to the kind choice, with
// the main menu behind it.
bool left_to_kind_choice() {
  return kind_choice() && ui_modal_count() == 0 && online_session_get(online_services_existing()) == nullptr &&
         action_queue_last_action(action_queue_get()) == frontend_constants::kActionKindChoice;
}

// The steps both walks share up to the kind choice, after the match mode's
// entry is pressed.
std::vector<test::WalkStep> menu_steps() {
  return {
      {"main menu", [] { return menu_selected() == 0; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"second entry", [] { return menu_selected() == 1; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"online entry", test::menu_on_online_entry, ki::X_INPUT_GAMEPAD_A},
  };
}

std::vector<test::WalkStep> joined(std::vector<test::WalkStep> head, std::vector<test::WalkStep> tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// --- The host ---

struct HostRun {
  test::StepWalk walk;
  Joiner joiner;
  std::string joiner_test;
  std::chrono::steady_clock::time_point deadline;
  uint16_t joiner_service = 0;
  uint16_t datagram_port = 0;
  // The countdown is hurried on from then.
  bool stepping = false;
  double advanced = 0.0;
} g_host;

// The lead is held, not grown: a clock that kept gaining on the joiner's
// would soon count the joiner's keep-alives as late and drop it.
void clock_step() {
  if (!g_host.stepping || g_host.advanced >= kClockLeadSeconds) return;
  net_clock_advance(kClockStep);
  g_host.advanced += kClockStep;
}

// The host's walk into its lobby until the joiner's lobby lists both.
std::vector<test::WalkStep> host_lobby_steps() {
  return joined(menu_steps(),
                {
                    {"match mode", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
                    {"host", [] { return root_selected() == 1 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
                    {"game kind", kind_choice, ki::X_INPUT_GAMEPAD_A},
                    {"lobby with its host", [] { return lobby_members() == 1 && queue_idle(); }, 0,
                     [] { g_host.joiner.start(g_host.joiner_test, g_host.joiner_service, g_host.datagram_port); }},
                    {"lobby with both", [] { return lobby_members() == 2; }, 0},
                    {"the joiner's lobby with both", [] { return g_host.joiner.reported(kReportLobby); }, 0},
                });
}

// Runs the host's walk with the joiner's test as the second process.
void run_host(const std::vector<test::WalkStep>& steps, const std::string& joiner_test) {
  // Outlives both services, whose threads it serves.
  testing::LoopbackSessions directory;
  testing::LoopbackService host_service(&testing::tiger_check_value);
  testing::LoopbackService joiner_service(&testing::tiger_check_value);
  directory.install(&host_service);
  directory.install(&joiner_service);
  g_host = HostRun{};
  g_host.joiner_test = joiner_test;
  g_host.joiner_service = joiner_service.port();
  g_host.datagram_port = uint16_t(30000 + getpid() % 30000);
  g_host.deadline = std::chrono::steady_clock::now() + kWalkLimit;
  static const std::vector<test::WalkStep>* s_steps = nullptr;
  s_steps = &steps;
  const test::TitleScriptRun run = test::run_online_walk(
      host_service.port(), kFrameLimit,
      [](int frame) {
        const std::vector<test::WalkStep>& all = *s_steps;
        clock_step();
        g_host.walk.drive(frame, all.data(), all.size(), kFrameLimit - 1);
        // A joiner gone before the host's last step leaves it nothing to wait for.
        const bool gone_early = g_host.walk.next + 1 < all.size() && g_host.joiner.ended();
        if (std::chrono::steady_clock::now() > g_host.deadline || gone_early) state_manager_request_quit();
      },
      {"--net_instance=1"}, g_host.datagram_port);
  g_host.joiner.finish();

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_host.walk.reached, test::StepWalk::names(steps.data(), steps.size()));
  ASSERT_TRUE(WIFEXITED(g_host.joiner.status)) << g_host.joiner.status;
  EXPECT_EQ(WEXITSTATUS(g_host.joiner.status), 0);
}

TEST(TitleOnlineTwo, AJoinerFromAnotherProcessMeetsTheHostInItsLobbyAndIsSeenToDepart) {
  run_host(joined(host_lobby_steps(),
                  {
                      {"joiner done", [] { return g_host.joiner.ended(); }, 0},
                      // Its link goes with its process: its member departs here.
                      {"lobby with its host again", [] { return lobby_members() == 1; }, 0},
                  }),
           "TheJoinerFindsTheHostsLobby");
}

TEST(TitleOnlineTwo, TheOwnerLeavingEndsTheSessionOnTheOtherSide) {
  run_host(joined(host_lobby_steps(),
                  {
                      {"leave", [] { return queue_idle() && ui_modal_count() == 0; }, ki::X_INPUT_GAMEPAD_B},
                      {"confirm", modal_on_top<LobbyConfirmPage>, ki::X_INPUT_GAMEPAD_A},
                      {"kind choice", left_to_kind_choice, ki::X_INPUT_GAMEPAD_B},
                      {"main menu", [] { return menu_selected() >= 0; }, 0},
                      {"joiner done", [] { return g_host.joiner.ended(); }, 0},
                  }),
           "TheJoinerIsToldTheOwnerLeft");
}

TEST(TitleOnlineTwo, TheHostsCountdownStartsTheSameMatchInBothProcesses) {
  run_host(joined(host_lobby_steps(),
                  {
                      {"countdown", [] { return queue_idle(); }, 0,
                       [] { g_host.stepping = true; }},
                      {"play of the session's item", [] { return played_item() == kSessionItem; }, 0},
                      {"the joiner plays it", [] { return g_host.joiner.played() == kSessionItem; }, 0},
                      {"joiner done", [] { return g_host.joiner.ended(); }, 0},
                  }),
           "TheJoinerPlaysTheHostsMatch");
}

// --- The joiner, run only as the host tests' second process ---

struct JoinerRun {
  test::StepWalk walk;
  std::chrono::steady_clock::time_point deadline;
  int report_fd = -1;
} g_joiner;

void report(const std::string& what) {
  if (g_joiner.report_fd >= 0) (void)!write(g_joiner.report_fd, what.data(), what.size());
}

std::vector<test::WalkStep> joiner_lobby_steps() {
  return joined(menu_steps(),
                {
                    {"find", [] { return root_selected() == 0 && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
                    {"game kind", kind_choice, ki::X_INPUT_GAMEPAD_A},
                    {"lobby with both", [] { return lobby_members() == 2 && queue_idle(); }, 0,
                     [] { report(std::string(1, kReportLobby)); }},
                });
}

void run_joiner(const std::vector<test::WalkStep>& steps) {
  const char* service = std::getenv(kJoinerServiceVar);
  const char* datagram = std::getenv(kDatagramPortVar);
  const char* reports = std::getenv(kReportVar);
  if (service == nullptr || datagram == nullptr || reports == nullptr)
    GTEST_SKIP() << "run by the host's test as its second process";
  kiln::xam::UserSet(0, kJoinerXuid, "Joiner", kiln::xam::kSignedInOnline);
  g_joiner = JoinerRun{};
  g_joiner.report_fd = std::atoi(reports);
  g_joiner.deadline = std::chrono::steady_clock::now() + kWalkLimit;
  static const std::vector<test::WalkStep>* s_steps = nullptr;
  s_steps = &steps;
  const test::TitleScriptRun run = test::run_online_walk(
      uint16_t(std::atoi(service)), kFrameLimit,
      [](int frame) {
        g_joiner.walk.drive(frame, s_steps->data(), s_steps->size(), kFrameLimit - 1);
        if (std::chrono::steady_clock::now() > g_joiner.deadline) state_manager_request_quit();
      },
      {"--net_instance=2"}, uint16_t(std::atoi(datagram)));

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_joiner.walk.reached, test::StepWalk::names(steps.data(), steps.size()));
}

TEST(TitleOnlineTwo, TheJoinerFindsTheHostsLobby) { run_joiner(joiner_lobby_steps()); }

TEST(TitleOnlineTwo, TheJoinerIsToldTheOwnerLeft) {
  run_joiner(joined(joiner_lobby_steps(),
                    {
                        {"owner-left notice", modal_on_top<OwnerLeftNotice>, ki::X_INPUT_GAMEPAD_A},
                        {"kind choice", left_to_kind_choice, ki::X_INPUT_GAMEPAD_B},
                        {"main menu", [] { return menu_selected() >= 0; }, 0},
                    }));
}

TEST(TitleOnlineTwo, TheJoinerPlaysTheHostsMatch) {
  run_joiner(joined(joiner_lobby_steps(),
                    {
                        {"play of the session's item", [] { return played_item() == kSessionItem; }, 0,
                         [] { report(kReportPlay + std::to_string(played_item()) + "\n"); }},
                    }));
}

}  // namespace
}  // namespace vantor::host
