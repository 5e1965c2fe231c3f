// One online team match across two title processes, run as a person runs
// it by hand: the built service program with its three ports, then two
// headless title binaries on the null device, each with a user data root
// of its own and its pad script (tools/online_host.pad hosts, tools/
// online_join.pad finds the session; the second is net instance 1 on the
// service's third port). Both play the match, are back in the lobby,
// quit through the exit entry and end cleanly, each showing both players'
// names, with no warning or error on the way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/free_port.h"
#include "support/source_dir.h"

extern char** environ;

namespace vantor::host {
namespace {

namespace fs = std::filesystem;

#if defined(VANTOR_TITLE_BINARY) && defined(VANTOR_NET_SERVICE_BINARY)
constexpr const char* kTitleBinary = VANTOR_TITLE_BINARY;
constexpr const char* kServiceBinary = VANTOR_NET_SERVICE_BINARY;
#else
constexpr const char* kTitleBinary = "";
constexpr const char* kServiceBinary = "";
#endif

// The match is a minute and its overtime; the scripts end well inside this.
constexpr auto kRunLimit = std::chrono::seconds(280);
constexpr auto kServiceStartLimit = std::chrono::seconds(20);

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
int wait_for(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct TitleRun {
  explicit TitleRun(const char* name) : who(name) {}
  const char* who;
  std::vector<std::string> lines;
  int status = -1;
  bool has(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  bool has_line_ending(const std::string& end) const {
    for (const std::string& l : lines)
      if (l.ends_with(end)) return true;
    return false;
  }
  // The first line holding the part from index on; lines.size() when none.
  size_t find(const std::string& part, size_t from = 0) const {
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
  }
};

TEST(TitleOnlineMatch, TwoTitleProcessesPlayOneTeamMatchAndQuitCleanly) {
  if (!*kTitleBinary || !fs::exists(kTitleBinary) || !fs::exists(kServiceBinary))
    GTEST_SKIP() << "the title or the service program is not built";
  const fs::path folder = fs::path(::testing::TempDir()) / ("vantor_online_match_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const uint16_t service = free_loopback_port(), reports = free_loopback_port(), second = free_loopback_port();
  const uint16_t datagrams = free_loopback_port(SOCK_DGRAM);
  ASSERT_TRUE(service && reports && second && datagrams);
  ASSERT_TRUE(service != reports && service != second && reports != second);

  const pid_t service_pid = spawn({kServiceBinary, std::to_string(service), std::to_string(reports),
                                   std::to_string(second)},
                                  folder / "service.log");
  ASSERT_GT(service_pid, 0);
  const std::string ready = "second title's service on 127.0.0.1:" + std::to_string(second);
  const auto service_deadline = std::chrono::steady_clock::now() + kServiceStartLimit;
  while (read_text(folder / "service.log").find(ready) == std::string::npos &&
         std::chrono::steady_clock::now() < service_deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool service_up = read_text(folder / "service.log").find(ready) != std::string::npos;

  const std::string game_root = "--game_data_root=" + (fs::path(VANTOR_SOURCE_DIR) / "sample" / "game").string();
  const std::string remap_datagrams = "1000:" + std::to_string(datagrams);
  const std::string remap_reports = ",80:" + std::to_string(reports);
  const pid_t host = !service_up ? -1
                                 : spawn({kTitleBinary, game_root, "--user_data_root=" + (folder / "host").string(),
                                          "--profile_online=true",
                                          "--net_port_remap=" + remap_datagrams + ",1020:" + std::to_string(service) +
                                              remap_reports,
                                          "--pad_script=" + pad_script("online_host.pad")},
                                         folder / "host.log");
  const pid_t joiner = !service_up ? -1
                                   : spawn({kTitleBinary, game_root, "--user_data_root=" + (folder / "join").string(),
                                            "--profile_online=true", "--net_instance=1",
                                            "--net_port_remap=" + remap_datagrams + ",1020:" + std::to_string(second) +
                                                remap_reports,
                                            "--pad_script=" + pad_script("online_join.pad")},
                                           folder / "join.log");
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  TitleRun runs[2] = {TitleRun("host"), TitleRun("joiner")};
  if (host > 0) runs[0].status = wait_for(host, deadline);
  if (joiner > 0) runs[1].status = wait_for(joiner, deadline);
  kill(service_pid, SIGTERM);
  wait_for(service_pid, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  ASSERT_TRUE(service_up) << read_text(folder / "service.log");
  ASSERT_GT(host, 0);
  ASSERT_GT(joiner, 0);
  runs[0].lines = lines_of(read_text(folder / "host.log"));
  runs[1].lines = lines_of(read_text(folder / "join.log"));

  for (const TitleRun& run : runs) {
    SCOPED_TRACE(run.who);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    EXPECT_TRUE(run.has("Execution complete"));
    // Both lobbies list both players, each under a name of its own.
    EXPECT_TRUE(run.has_line_ending("bound to Vantor"));
    EXPECT_TRUE(run.has_line_ending("bound to Vantor 1"));
    // The match starts from the lobby, ends, and the lobby opens again.
    const size_t lobby = run.find("lobby: open with");
    const size_t played = run.find("play end:", lobby);
    EXPECT_LT(played, run.lines.size());
    EXPECT_LT(run.find("lobby: open with", played), run.lines.size());
    for (const std::string& line : run.lines) {
      EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
      EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
      EXPECT_EQ(line.find("[critical]"), std::string::npos) << line;
    }
  }
  // The host counts the match down with both members.
  EXPECT_TRUE(runs[0].has("lobby: the countdown starts with 2 members"));
  EXPECT_TRUE(runs[0].has("lobby: the countdown ended, the session starts"));
  if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
