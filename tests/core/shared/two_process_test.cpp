// Two machines in two processes: the test binary starts itself twice. The
// host listens on 127.0.0.2, the client binds 127.0.0.3 and connects on the
// port the host reports; both join, the host replicates a game and calls a
// remote method, the client leaves and the host vacates its slot when the
// client's deadline passes. Each child's exit code carries its outcome.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/shared/object_member.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "../net_game.h"
#include "support/stream_session.h"

extern char** environ;

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::GameSide;
using testing::NetGame;
using testing::StreamSession;

constexpr char kRoleSetting[] = "VANTOR_TWO_PROCESS_ROLE";
constexpr char kPortSetting[] = "VANTOR_TWO_PROCESS_PORT";
constexpr char kReportSetting[] = "VANTOR_TWO_PROCESS_REPORT_FD";
constexpr char kHostAddress[] = "127.0.0.2";
constexpr char kClientAddress[] = "127.0.0.3";
constexpr uint64_t kGameId = 31;
constexpr int kMaxIterations = 6000;

enum Outcome : int {
  kOk = 0,
  kNoSocket = 10,
  kNoPeer = 11,
  kNeverJoined = 12,
  kNeverReplicated = 13,
  kWrongState = 14,
  kSlotNotVacated = 15,
  kListsNotClean = 16,
};

// One machine: its context with a tick the loop advances, the session over
// the socket, and the game's group.
struct Machine {
  Machine(int socket, int32_t local, int32_t peer) : session(socket, local, peer) {
    context.tick_ms = [this] { return tick; };
  }
  ~Machine() {
    SessionContextScope scope(&context);
    side.reset();
  }
  void start(int32_t local, int32_t peer) {
    SessionContextScope scope(&context);
    side = std::make_unique<GameSide>(&context);
    manager = session_manager_get();
    session_manager_attach_session(manager, &session);
    for (int32_t slot : {0, 1}) {
      RefHolder member;
      session.member_at(&member, slot);
      session_manager_slot_occupied(manager, slot, slot == local, &member);
    }
    session_manager_announce(manager, nullptr);
  }
  void step(uint32_t advance, int wait_ms) {
    tick += advance;
    SessionContextScope scope(&context);
    session.poll(wait_ms);
    session_manager_step(manager);
    session_manager_step_peers(manager);
  }

  uint32_t tick = 1000;
  SessionContext context;
  StreamSession session;
  SessionManager* manager = nullptr;
  std::unique_ptr<GameSide> side;
};

int run_host(int report) {
  uint16_t port = 0;
  const int listener = testing::stream_listen(kHostAddress, &port);
  if (listener < 0) return kNoSocket;
  const bool reported = ::write(report, &port, sizeof(port)) == sizeof(port);
  ::close(report);
  if (!reported) return kNoSocket;
  const int socket = testing::stream_accept(listener, 20000);
  ::close(listener);
  if (socket < 0) return kNoPeer;
  Machine m(socket, 0, 1);
  m.start(0, 1);
  NetGame* game = nullptr;
  {
    SessionContextScope scope(&m.context);
    const PeerDescriptor payload = testing::net_game_payload(kGameId);
    game = static_cast<NetGame*>(object_create_from_payload(m.side->group.get(), &payload));
    game->health = 77;
    game->ammo = 5;
  }
  bool client_announced = false;
  bool full_state_sent = false;
  bool called = false;
  for (int n = 0; n < kMaxIterations; ++n) {
    // Time runs slowly until the client has had everything, so that its
    // deadline can only pass once it has left.
    m.step(called ? 20 : 1, m.session.closed() ? 0 : 5);
    if (m.manager->slot_awaiting_ack[1]) client_announced = true;
    if (client_announced && !(game->shared.flags & sc::kFlagFullState)) full_state_sent = true;
    if (full_state_sent && !called) {
      SessionContextScope scope(&m.context);
      game->health = 78;
      CallMessageInt2 call;
      call_message_make_int2(&call, &game->shared, game, &NetGame::pair_owner);
      called = remote_call_send_u32_u32(&call, 7, 9);
    }
    if (called && !m.manager->slot_present[1]) break;
  }
  if (!client_announced) return kNeverJoined;
  if (!called) return kNeverReplicated;
  if (m.manager->slot_present[1]) return kSlotNotVacated;
  if (m.manager->members.count(1) || !m.manager->owned[1].empty() || m.manager->deadlines[1] != sc::kNoDeadline) {
    return kListsNotClean;
  }
  return kOk;
}

int run_client(uint16_t port) {
  const int socket = testing::stream_connect(kClientAddress, kHostAddress, port);
  if (socket < 0) return kNoSocket;
  Machine m(socket, 1, 0);
  m.start(1, 0);
  for (int n = 0; n < kMaxIterations; ++n) {
    m.step(1, 5);
    NetGame* copy = m.side->creator->game(0);
    if (!copy || copy->health != 78 || copy->calls.empty()) continue;
    const bool right = copy->ammo == 5 && copy->shared.slot == 0 && !object_is_local(&copy->shared) &&
                       copy->calls.size() == 1 && copy->calls[0].method == "pair_owner" &&
                       copy->calls[0].words == std::vector<uint32_t>{7, 9};
    m.session.close();  // the client leaves
    return right ? kOk : kWrongState;
  }
  return m.side->creator->game(0) ? kNeverReplicated : kNeverJoined;
}

pid_t spawn_child(const std::vector<std::string>& settings) {
  std::vector<std::string> env_text = settings;
  for (char** e = environ; *e; ++e) env_text.push_back(*e);
  std::vector<char*> env;
  for (std::string& s : env_text) env.push_back(s.data());
  env.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=TwoProcessSession.JoinReplicateCallAndLeave";
  std::vector<char*> argv = {exe.data(), filter.data(), nullptr};
  // The child's own test report would only repeat the parent's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// The child's exit code, or -1 when it did not end within the time.
int wait_child(pid_t pid, int limit_ms) {
  for (int waited = 0; waited < limit_ms; waited += 10) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    ::poll(nullptr, 0, 10);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// Started with a role, the binary is one of the two machines and ends with
// the outcome as its exit code.
[[noreturn]] void run_child(const char* role) {
  int code = kNoSocket;
  if (std::string(role) == "host") {
    const char* fd = std::getenv(kReportSetting);
    code = fd ? run_host(std::atoi(fd)) : kNoSocket;
  } else {
    const char* port = std::getenv(kPortSetting);
    code = port ? run_client(uint16_t(std::atoi(port))) : kNoSocket;
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

TEST(TwoProcessSession, JoinReplicateCallAndLeave) {
  if (const char* role = std::getenv(kRoleSetting)) run_child(role);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t host = spawn_child({std::string(kRoleSetting) + "=host",
                                  std::string(kReportSetting) + "=" + std::to_string(report[1])});
  ::close(report[1]);
  ASSERT_GT(host, 0);
  uint16_t port = 0;
  pollfd p{report[0], POLLIN, 0};
  const bool got_port = ::poll(&p, 1, 20000) > 0 && ::read(report[0], &port, sizeof(port)) == sizeof(port);
  ::close(report[0]);
  pid_t client = -1;
  if (got_port) {
    client = spawn_child({std::string(kRoleSetting) + "=client", std::string(kPortSetting) + "=" + std::to_string(port)});
  }
  const int client_code = client > 0 ? wait_child(client, 60000) : -1;
  const int host_code = wait_child(host, 60000);
  ASSERT_TRUE(got_port) << "the host reported no port (exit " << host_code << ")";
  EXPECT_EQ(client_code, kOk);
  EXPECT_EQ(host_code, kOk);
}

}  // namespace
}  // namespace vantor
