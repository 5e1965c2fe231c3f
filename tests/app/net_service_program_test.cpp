// The loopback service program for runs by hand: given a third port it also
// serves a second title instance there, so while one title holds the first
// port's link the other still finds a service to connect to. A port it
// cannot take ends it; a client that sends what it cannot read is dropped and
// logged in hex, and does not keep the next client off the port: a client
// that stalls mid-frame keeps no other waiting. Its report log keeps only
// the newest reports, however many and large they come.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/free_port.h"

namespace vantor::host {
namespace {

std::filesystem::path service_binary() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "tools" / "vantor_net_service";
}

int connect_loopback(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool accepts(uint16_t port) {
  const int fd = connect_loopback(port);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

TEST(NetServiceProgram, AThirdPortServesASecondTitleInstance) {
  const std::filesystem::path binary = service_binary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no service program beside the tests";
  const std::string ports[3] = {std::to_string(free_loopback_port()), std::to_string(free_loopback_port()),
                                std::to_string(free_loopback_port())};
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::execl(binary.c_str(), binary.c_str(), ports[0].c_str(), ports[1].c_str(), ports[2].c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  // Its start lines, until it names the second service or ends.
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (said.find("second title's service on 127.0.0.1:" + ports[2]) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    said.append(buffer, size_t(n));
  }
  const bool first = accepts(uint16_t(std::stoi(ports[0])));
  const bool second = accepts(uint16_t(std::stoi(ports[2])));
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);

  EXPECT_NE(said.find("second title's service on 127.0.0.1:" + ports[2]), std::string::npos) << said;
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The program on its own ports, its output read as it comes.
class ServiceRun {
 public:
  explicit ServiceRun(const std::vector<std::string>& arguments) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      const std::string binary = service_binary().string();
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~ServiceRun() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }
  // Reads the output until it holds the text (true) or the limit passes.
  bool wait_for(const std::string& text, int limit_s = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
    while (said_.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) read_some(100);
    return said_.find(text) != std::string::npos;
  }
  // Waits for the program to end; its exit status, -1 when it did not.
  int exit_status(int limit_s = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
    while (std::chrono::steady_clock::now() < deadline) {
      read_some(50);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        read_some(0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }
  const std::string& said() const { return said_; }
  bool started() const { return pid_ > 0; }
  // The program's resident memory in KiB; 0 when it cannot be read.
  uint64_t resident_kib() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
    return 0;
  }

 private:
  void read_some(int wait_ms) {
    pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (::poll(p, 2, wait_ms) <= 0) return;
    for (const pollfd& q : p) {
      if (!(q.revents & POLLIN)) continue;
      char buffer[512];
      const ssize_t n = ::read(q.fd, buffer, sizeof buffer);
      if (n > 0) said_.append(buffer, size_t(n));
    }
  }
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool ended_ = false;
  std::string said_;
};

void send_text(int fd, const std::string& bytes) { (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// True once the far side has closed the connection.
bool closed_by_peer(int fd, int limit_s = 20) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
  }
  return false;
}

TEST(NetServiceProgram, APortItCannotTakeIsNamedAndEndsIt) {
  if (!std::filesystem::exists(service_binary())) GTEST_SKIP() << "no service program beside the tests";
  // Each of the three ports held by another listener in turn.
  for (int taken = 0; taken < 3; ++taken) {
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t n = sizeof a;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&a), &n);
    std::vector<std::string> ports;
    for (int k = 0; k < 3; ++k) ports.push_back(std::to_string(k == taken ? ntohs(a.sin_port) : free_loopback_port()));
    ServiceRun run(ports);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.exit_status(), 1) << taken << ": " << run.said();
    EXPECT_NE(run.said().find("port " + ports[size_t(taken)] + " cannot be taken"), std::string::npos)
        << taken << ": " << run.said();
    ::close(holder);
  }
}

TEST(NetServiceProgram, WhatItCannotReadDropsTheClientAndIsLoggedInHex) {
  if (!std::filesystem::exists(service_binary())) GTEST_SKIP() << "no service program beside the tests";
  const uint16_t port = free_loopback_port(), reports = free_loopback_port();
  ServiceRun run({std::to_string(port), std::to_string(reports)});
  ASSERT_TRUE(run.wait_for("loopback service on")) << run.said();
  const std::string preamble(8, '\x01');

  // A frame announcing 0xFFFFFFF0 bytes closes the link at once.
  const int huge = connect_loopback(port);
  ASSERT_GE(huge, 0);
  send_text(huge, preamble + std::string("\xF0\xFF\xFF\xFF", 4) + "\x1b[2Jraw");
  EXPECT_TRUE(closed_by_peer(huge));
  EXPECT_TRUE(run.wait_for("client 1 dropped, a frame over the size limit: 19 bytes not understood: "
                           "01 01 01 01 01 01 01 01 F0 FF FF FF 1B 5B 32 4A"))
      << run.said();
  ::close(huge);

  // A client that never finishes its frame is dropped, and the next client
  // is served: its hello (a frame of garbage) is refused.
  const int stalled = connect_loopback(port);
  ASSERT_GE(stalled, 0);
  send_text(stalled, preamble + std::string("\x40\x00\x00\x00", 4) + "half");
  const int next = connect_loopback(port);
  ASSERT_GE(next, 0);
  send_text(next, preamble + std::string("\x05\x00\x00\x00", 4) + "\x1b[2J!");
  EXPECT_TRUE(closed_by_peer(stalled));
  EXPECT_TRUE(closed_by_peer(next));
  EXPECT_TRUE(run.wait_for("client 2 dropped, an unfinished frame: 16 bytes not understood:")) << run.said();
  EXPECT_TRUE(run.wait_for("client 3 dropped, its hello is refused: 17 bytes not understood: "
                           "01 01 01 01 01 01 01 01 05 00 00 00 1B 5B 32 4A"))
      << run.said();
  ::close(stalled);
  ::close(next);

  // A report that is not a post is not printed as it came.
  const int report = connect_loopback(reports);
  ASSERT_GE(report, 0);
  send_text(report, "\x1b[2J\x07 garbage\r\n\r\n");
  EXPECT_TRUE(run.wait_for("report 1: 17 bytes not understood: 1B 5B 32 4A 07 20 67 61")) << run.said();
  ::close(report);
  EXPECT_EQ(run.said().find('\x1b'), std::string::npos);
}

TEST(NetServiceProgram, AClientStalledMidFrameKeepsNoOtherWaitingAndTheReportsKeptAreBounded) {
  if (!std::filesystem::exists(service_binary())) GTEST_SKIP() << "no service program beside the tests";
  const uint16_t port = free_loopback_port(), reports = free_loopback_port();
  ServiceRun run({std::to_string(port), std::to_string(reports)});
  ASSERT_TRUE(run.wait_for("loopback service on")) << run.said();
  const std::string preamble(8, '\x01');

  // The first client stops in the middle of a frame; the next is served
  // (its garbage hello refused) while the first still waits for the rest.
  const int stalled = connect_loopback(port);
  ASSERT_GE(stalled, 0);
  send_text(stalled, preamble + std::string("\x40\x00\x00\x00", 4) + "half");
  const int next = connect_loopback(port);
  ASSERT_GE(next, 0);
  send_text(next, preamble + std::string("\x05\x00\x00\x00", 4) + "junk!");
  EXPECT_TRUE(closed_by_peer(next));
  EXPECT_TRUE(run.wait_for("client 2 dropped, its hello is refused")) << run.said();
  EXPECT_EQ(run.said().find("client 1 dropped"), std::string::npos) << run.said();
  EXPECT_TRUE(closed_by_peer(stalled));
  EXPECT_TRUE(run.wait_for("client 1 dropped, an unfinished frame")) << run.said();
  ::close(stalled);
  ::close(next);

  // 200 reports of a megabyte each: every one is answered and counted, and
  // the program holds only the newest of them.
  constexpr int kPosts = 200;
  const std::string body = "{\"eventName\":\"big\",\"pad\":\"" + std::string(size_t(1) << 20, 'x') + "\"}";
  const std::string post =
      "POST /events HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  for (int i = 0; i < kPosts; ++i) {
    const int fd = connect_loopback(reports);
    ASSERT_GE(fd, 0);
    send_text(fd, post);
    EXPECT_TRUE(closed_by_peer(fd)) << i;
    ::close(fd);
  }
  EXPECT_TRUE(run.wait_for("report " + std::to_string(kPosts) + ": big POST /events")) << run.said().substr(0, 2000);
  const uint64_t resident = run.resident_kib();
  EXPECT_GT(resident, 0u);
#if defined(__SANITIZE_ADDRESS__)
  // The address checker's quarantine keeps freed blocks resident on purpose.
  GTEST_SKIP() << "resident size is not the program's own under the address checker";
#endif
  // Far below the 200 MB it was sent, and what keeping them all took.
  EXPECT_LT(resident, uint64_t(64) << 10);
}

}  // namespace
}  // namespace vantor::host
