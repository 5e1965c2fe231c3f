// The loopback service program for runs by hand: given a third port it also
// serves a second title instance there, so while one title holds the first
// port's link the other still finds a service to connect to.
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
#include <filesystem>
#include <string>

#include "support/free_port.h"

namespace vantor::host {
namespace {

std::filesystem::path service_binary() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "tools" / "vantor_net_service";
}

bool accepts(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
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

}  // namespace
}  // namespace vantor::host
