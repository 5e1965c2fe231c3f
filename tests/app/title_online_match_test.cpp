// Online play across title processes, run as a person runs it by hand: the
// built service program with its three ports, then headless title binaries
// on the null device, each with a user data root of its own and its pad
// script (tools/online_host.pad hosts, tools/online_join.pad finds the
// session; the second is net instance 1 on the service's third port).
// - The README's match: both play it, are back in the lobby, the host leaves
//   it, the joiner is told and both quit through the exit entry; the joiner
//   runs slower than the display, so the two titles keep different paces.
//   While both play, another process on each title's address sends junk
//   datagrams and a forged cut of the link from ports of its own to the
//   other title: the match holds, and the log takes the refusals within
//   its budget.
// - A host killed mid-match: the joiner sees it within the session's
//   deadline, says so, and goes back to the online entry and quits.
// - A join with no host hosts a game of its own, whose lobby it leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/session/session_constants.h"
#include "net/net_constants.h"
#include "support/forging_socket.h"
#include "support/free_port.h"
#include "support/source_dir.h"

extern char** environ;

namespace vantor::host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#if defined(VANTOR_TITLE_BINARY) && defined(VANTOR_NET_SERVICE_BINARY)
constexpr const char* kTitleBinary = VANTOR_TITLE_BINARY;
constexpr const char* kServiceBinary = VANTOR_NET_SERVICE_BINARY;
#else
constexpr const char* kTitleBinary = "";
constexpr const char* kServiceBinary = "";
#endif

// The match is a minute and its overtime; the scripts end well inside this.
constexpr auto kMatchRunLimit = std::chrono::seconds(280);
// The runs that end at their event: the menus, a countdown and the way out.
constexpr auto kShortRunLimit = std::chrono::seconds(150);
constexpr auto kServiceStartLimit = std::chrono::seconds(20);
// The joiner of the match runs slower than the display.
constexpr const char* kSlowFrames = "--present_delay_ms=25";

// The joiner's way to the lobby, then its ways out: after a host that was
// killed (the round's notice, the lobby's owner-left notice), after a search
// with no host (the lobby of its own game, left); then the exit entry of the
// main menu.
constexpr const char* kJoinerToTheSearch =
    "120:0:A;124:0:;130:WAIT:main menu: open with;220:0:RIGHT;223:0:;250:0:RIGHT;253:0:;280:0:A;284:0:;"
    "290:WAIT:online: match mode choice open;380:0:A;384:0:;390:WAIT:online: game kind choice open;";
constexpr const char* kJoinerAfterAKilledHost =
    "690:0:A;694:0:;700:WAIT:lobby: open with;710:WAIT:play: notice shown;800:0:A;804:0:;"
    "810:WAIT:lobby: the session's owner left;900:0:A;904:0:;910:WAIT:online: game kind choice open;"
    "1000:0:B;1004:0:;1010:WAIT:main menu: open with;1100:0:LEFT;1103:0:;1130:0:LEFT;1133:0:;1160:0:LEFT;"
    "1163:0:;1200:0:A;1204:0:;1260:0:A;1264:0:";
constexpr const char* kJoinerWithNoHost =
    "480:0:A;484:0:;490:WAIT:lobby: open with;580:0:B;584:0:;640:0:A;644:0:;650:WAIT:online: game kind choice open;"
    "740:0:B;744:0:;750:WAIT:main menu: open with;840:0:LEFT;843:0:;870:0:LEFT;873:0:;900:0:LEFT;903:0:;"
    "940:0:A;944:0:;1000:0:A;1004:0:";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string pad_script(const char* name) {
  std::string text = read_text(fs::path(VANTOR_SOURCE_DIR) / "tools" / name);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A child with its output in a file of its own; -1 when it could not start.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
  }
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The child's wait status once it ended, or -1 when it was ended at the limit.
int wait_for(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  while (Clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// The pad script's own reports name the lines it waits for: they are not
// the title's.
bool title_line_holds(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos && line.find("pad script: ") == std::string::npos;
}

bool log_holds(const fs::path& log, const std::string& part) {
  for (const std::string& line : lines_of(read_text(log)))
    if (title_line_holds(line, part)) return true;
  return false;
}

// Whether the log came to hold the part before the limit (or its child ended).
bool wait_for_line(const fs::path& log, const std::string& part, pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    if (log_holds(log, part)) return true;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) return log_holds(log, part);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Another process on each title's address: once both titles play, it sends
// the other title's game port junk data datagrams from a port of its own,
// with the forged cut of a link ("no link", then a set-up under a key of
// its own) among them.
class Forger {
 public:
  static constexpr int kJunk = 500;
  ~Forger() { finish(); }
  void start(fs::path host_log, fs::path join_log, uint16_t game_port) {
    thread_ = std::thread([this, host_log, join_log, game_port] {
      while (!stop_ && !(log_holds(host_log, "play start:") && log_holds(join_log, "play start:")))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      constexpr uint32_t kHostAddress = 0x7F000001u, kJoinerAddress = 0x7F000002u;
      const testing::ForgingSocket near_host(kHostAddress), near_joiner(kJoinerAddress);
      std::mt19937 draw(149);
      for (int i = 0; i < kJunk && !stop_; ++i) {
        for (const auto& [from, to] : {std::pair{&near_host, kJoinerAddress}, std::pair{&near_joiner, kHostAddress}}) {
          from->send(to, game_port, testing::junk_data_datagram(draw));
          if (i % 100 == 50) {
            from->send(to, game_port, testing::forged_no_link());
            from->send(to, game_port, testing::forged_set_up());
          }
        }
        // Spread over the play's frames rather than one burst the socket drops.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      sent_ = !stop_;
    });
  }
  void finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool sent() const { return sent_; }

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> sent_{false};
};

// The lines a title logs about refused datagrams, their budget's count
// line among them.
bool refusal_line(const std::string& line) {
  for (const char* part : {"connection: ", "packet: ", "acknowledgement: ", "token: ", "confirmation: ",
                           "bytes_read_bounded: ", "singleton: the receive pass failed"})
    if (line.find(part) != std::string::npos) return true;
  return false;
}

struct TitleRun {
  explicit TitleRun(const char* name) : who(name) {}
  const char* who;
  std::vector<std::string> lines;
  int status = -1;
  bool has(const std::string& part) const { return find(part) < lines.size(); }
  bool has_line_ending(const std::string& end) const {
    for (const std::string& l : lines)
      if (l.ends_with(end)) return true;
    return false;
  }
  // The first line holding the part from index on; lines.size() when none.
  size_t find(const std::string& part, size_t from = 0) const {
    for (size_t i = from; i < lines.size(); ++i)
      if (title_line_holds(lines[i], part)) return i;
    return lines.size();
  }
  bool exited_cleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0 && has("Execution complete"); }
  // No line at the levels given (warnings are allowed where a peer died).
  void expect_no_line_at(std::initializer_list<const char*> levels) const {
    for (const std::string& line : lines)
      for (const char* level : levels) EXPECT_EQ(line.find(level), std::string::npos) << line;
  }
};

// The service program and the titles of one run, in a folder of their own.
class TitleOnlineMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!*kTitleBinary || !fs::exists(kTitleBinary) || !fs::exists(kServiceBinary))
      GTEST_SKIP() << "the title or the service program is not built";
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) /
              ("vantor_online_" + std::string(info->name()).substr(0, 24) + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    service_ = free_loopback_port();
    reports_ = free_loopback_port();
    second_ = free_loopback_port();
    datagrams_ = free_loopback_port(SOCK_DGRAM);
    ASSERT_TRUE(service_ && reports_ && second_ && datagrams_);
    ASSERT_TRUE(service_ != reports_ && service_ != second_ && reports_ != second_);
    service_pid_ = spawn({kServiceBinary, std::to_string(service_), std::to_string(reports_), std::to_string(second_)},
                         folder_ / "service.log");
    ASSERT_GT(service_pid_, 0);
    const std::string ready = "second title's service on 127.0.0.1:" + std::to_string(second_);
    const auto deadline = Clock::now() + kServiceStartLimit;
    while (read_text(folder_ / "service.log").find(ready) == std::string::npos && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(read_text(folder_ / "service.log").find(ready), std::string::npos) << read_text(folder_ / "service.log");
  }
  void TearDown() override {
    if (service_pid_ > 0) {
      kill(service_pid_, SIGTERM);
      wait_for(service_pid_, Clock::now() + std::chrono::seconds(10));
    }
    if (!HasFailure() && !folder_.empty()) fs::remove_all(folder_);
  }

  // Instance 0 hosts on the service's first port, instance 1 on its third.
  pid_t start_title(int instance, const std::string& script, const char* extra = nullptr) {
    const std::string game_root = "--game_data_root=" + (fs::path(VANTOR_SOURCE_DIR) / "sample" / "game").string();
    const std::string name = instance == 0 ? "host" : "join";
    std::vector<std::string> args = {kTitleBinary, game_root, "--user_data_root=" + (folder_ / name).string(),
                                     "--profile_online=true"};
    if (instance != 0) args.push_back("--net_instance=1");
    args.push_back("--net_port_remap=1000:" + std::to_string(datagrams_) + ",1020:" +
                   std::to_string(instance == 0 ? service_ : second_) + ",80:" + std::to_string(reports_));
    args.push_back("--pad_script=" + script);
    if (extra != nullptr) args.push_back(extra);
    return spawn(args, log_of(instance));
  }
  fs::path log_of(int instance) const { return folder_ / (instance == 0 ? "host.log" : "join.log"); }
  void read_run(TitleRun* run, int instance) const { run->lines = lines_of(read_text(log_of(instance))); }

  fs::path folder_;
  uint16_t service_ = 0, reports_ = 0, second_ = 0, datagrams_ = 0;
  pid_t service_pid_ = -1;
};

TEST_F(TitleOnlineMatch, TwoTitleProcessesPlayOneTeamMatchAndQuitCleanly) {
  const pid_t host = start_title(0, pad_script("online_host.pad"));
  const pid_t joiner = start_title(1, pad_script("online_join.pad"), kSlowFrames);
  ASSERT_GT(host, 0);
  ASSERT_GT(joiner, 0);
  Forger forger;
  forger.start(log_of(0), log_of(1), datagrams_);
  const auto deadline = Clock::now() + kMatchRunLimit;
  TitleRun runs[2] = {TitleRun("host"), TitleRun("joiner")};
  runs[0].status = wait_for(host, deadline);
  runs[1].status = wait_for(joiner, deadline);
  forger.finish();
  read_run(&runs[0], 0);
  read_run(&runs[1], 1);
  EXPECT_TRUE(forger.sent());

  for (const TitleRun& run : runs) {
    SCOPED_TRACE(run.who);
    EXPECT_TRUE(run.exited_cleanly()) << run.status;
    // Both lobbies list both players, each under a name of its own.
    EXPECT_TRUE(run.has_line_ending("bound to Vantor"));
    EXPECT_TRUE(run.has_line_ending("bound to Vantor 1"));
    // The match starts from the lobby, ends, the lobby opens again, and the
    // session is left from it; then the exit entry.
    const size_t lobby = run.find("lobby: open with");
    const size_t played = run.find("play end:", lobby);
    const size_t again = run.find("lobby: open with", played);
    const size_t left = run.find("online: leaving the session", again);
    EXPECT_LT(played, run.lines.size());
    EXPECT_LT(again, run.lines.size());
    EXPECT_LT(left, run.lines.size());
    EXPECT_LT(run.find("main menu: exit confirmed", left), run.lines.size());
    EXPECT_FALSE(run.has("fell silent"));
    run.expect_no_line_at({"[error]", "[critical]"});
    // The forged cut was heard and left the link up.
    EXPECT_TRUE(run.has("is ignored, the link is up from port"));
    // The only warnings are the refusals of the junk, within the budget of
    // the one or two windows the junk spans, the rest counted.
    size_t refusals = 0;
    for (const std::string& line : run.lines) {
      if (line.find("[warning]") == std::string::npos) continue;
      EXPECT_TRUE(refusal_line(line)) << line;
      ++refusals;
    }
    EXPECT_LE(refusals, size_t(2 * (net_constants::kRefusedLogLinesPerWindow + 1)));
    EXPECT_TRUE(run.has("more lines about refused datagrams were left out of the log"));
  }
  // The host counts each match down once both members are in its lobby,
  // the second after the match; it plays one.
  const size_t first = runs[0].find("lobby: the countdown starts with 2 members");
  const size_t played = runs[0].find("play end:");
  EXPECT_LT(runs[0].find("lobby: the countdown ended, the session starts"), played);
  EXPECT_LT(runs[0].find("lobby: the countdown starts with 2 members", first + 1), runs[0].lines.size());
  EXPECT_EQ(runs[0].find("play end:", played + 1), runs[0].lines.size());
  // The joiner is told the host left.
  EXPECT_TRUE(runs[1].has("lobby: the session's owner left"));
}

TEST_F(TitleOnlineMatch, AHostKilledMidMatchIsSeenByTheJoinerWithinTheDeadline) {
  const pid_t host = start_title(0, pad_script("online_host.pad"));
  const pid_t joiner = start_title(1, std::string(kJoinerToTheSearch) + kJoinerAfterAKilledHost);
  ASSERT_GT(host, 0);
  ASSERT_GT(joiner, 0);
  const auto deadline = Clock::now() + kShortRunLimit;
  const bool both_play = wait_for_line(log_of(0), "play start:", host, deadline) &&
                         wait_for_line(log_of(1), "play start:", joiner, deadline);
  kill(host, SIGKILL);
  const auto killed = Clock::now();
  int status = 0;
  waitpid(host, &status, 0);
  const bool told = both_play && wait_for_line(log_of(1), "play: notice shown", joiner, deadline);
  const auto seen = Clock::now();
  TitleRun run("joiner");
  run.status = wait_for(joiner, deadline);
  read_run(&run, 1);
  ASSERT_TRUE(both_play) << read_text(log_of(0));
  ASSERT_TRUE(told);
  // The session's deadline, not the link's own silence, took the host: the
  // peer left the session first, and well before the link would have.
  const size_t silent = run.find("fell silent and left the session");
  EXPECT_LT(silent, run.find("play: notice shown"));
  EXPECT_LT(seen - killed, std::chrono::duration<float>(net_constants::kSilenceTimeout));
  EXPECT_GE(seen - killed, std::chrono::milliseconds(session_constants::kPeerTimeoutMs - session_constants::kKeepAliveMs));
  // The round ends, the lobby says the owner left, and the joiner goes back
  // to the online entry and quits.
  EXPECT_LT(run.find("lobby: the session's owner left", silent), run.lines.size());
  EXPECT_LT(run.find("online: game kind choice open", silent), run.lines.size());
  EXPECT_TRUE(run.exited_cleanly()) << run.status;
  // The peer that went leaves the net's warnings of its full window.
  run.expect_no_line_at({"[error]", "[critical]"});
}

TEST_F(TitleOnlineMatch, AJoinWithNoHostHostsAGameOfItsOwnAndLeavesIt) {
  const pid_t joiner = start_title(1, std::string(kJoinerToTheSearch) + kJoinerWithNoHost);
  ASSERT_GT(joiner, 0);
  TitleRun run("joiner");
  run.status = wait_for(joiner, Clock::now() + kShortRunLimit);
  read_run(&run, 1);
  const size_t search = run.find("online: searching for a session");
  const size_t lobby = run.find("lobby: open with", search);
  EXPECT_LT(lobby, run.lines.size());
  EXPECT_FALSE(run.has("online: notice 383 shown"));
  EXPECT_LT(run.find("online: game kind choice open", lobby), run.lines.size());
  EXPECT_TRUE(run.exited_cleanly()) << run.status;
  run.expect_no_line_at({"[warning]", "[error]", "[critical]"});
}

}  // namespace
}  // namespace vantor::host
