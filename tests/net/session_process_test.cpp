// Two processes on loopback: this test hosts a session through the program's
// network singleton (instance 1, 127.0.0.2) and runs its own binary again as
// the joiner (instance 2, 127.0.0.3), handing it the host's 42-byte address
// through a pipe. Both step their singletons; the joiner reports its state
// and member count back, then leaves, and the host drops it from its list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "core/network/net_side.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "net/p2p/net_session.h"
#include "net/p2p/net_singleton.h"
#include "platform/system/startup.h"
#include "support/hex_text.h"

namespace vantor {
namespace {

namespace kk = kiln::kernel;

// The limit holds for one run_until call, not for a whole test.
constexpr auto kLimit = std::chrono::seconds(20);

// The port falls in 30000 to 59999; process 12345 gets 42345. The joiner has another process id
// and would work out another port, so the host hands it the finished text in the environment.
std::string remap_text() {
  const char* given = std::getenv("VANTOR_PEER_REMAP");
  if (given) return given;
  return "1000:" + std::to_string(30000 + getpid() % 30000);
}

// The arguments in /proc/self/cmdline are separated by zero bytes, hence the getline delimiter.
// The prefix is 15 characters long, so the number starts at offset 15. Without the argument the
// fallback is used.
uint32_t own_instance(uint32_t fallback) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string arg;
  while (std::getline(in, arg, '\0'))
    if (arg.rfind("--net_instance=", 0) == 0) return uint32_t(std::strtoul(arg.c_str() + 15, nullptr, 10));
  return fallback;
}

// Both processes build the same id and key from fixed patterns, so the key never has to travel
// through the pipe.
void session_key(kk::XNKID* kid, kk::XNKEY* key) {
  for (int i = 0; i < 8; ++i) kid->ab[i] = uint8_t(0xC0 + i);
  for (int i = 0; i < 16; ++i) key->ab[i] = uint8_t(0x30 + i);
}

// Starts the program-wide singleton and waits for the title address.
NetSingleton* start_singleton() {
  NetSingleton* s = net_singleton_instance();
  if (!s) return nullptr;
  NetSettings settings;
  net_singleton_start(s, &settings);
  // State 2 means the title address is known. At most 1000 polls are made without a pause, and a
  // singleton that has not got there is reported as null.
  for (int i = 0; i < 1000 && net_title_address_state(s) != 2; ++i) net_singleton_poll_title_address(s);
  return net_title_address_state(s) == 2 ? s : nullptr;
}

void step(NetSingleton* s) {
  net_step_manager_pump(s);
  net_step_manager_links(s);
  net_step_manager_update(s);
}

// The condition is asked before each step, so one that already holds costs no step. The steady
// clock keeps changes of the system time from moving the deadline.
bool run_until(NetSingleton* s, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step(s);
    usleep(1000);
  }
  return true;
}

using vantor::testing::hex_lower;

// Reads lines without ever blocking, so the caller can keep stepping its singleton between calls.
// Bytes of an unfinished line wait in pending. If "5 1" and "5 2" arrive together, the first call
// returns "5 1" and the next "5 2". The descriptor stays the caller's to close.
struct LineReader {
  int fd;
  std::string pending{};
  // A complete line when one has arrived, else empty.
  std::string next() {
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      // At the end of the pipe read returns 0, and leaving here keeps the loop from spinning;
      // lines already in pending can still be taken.
      if (n <= 0) break;
      pending.append(buffer, size_t(n));
    }
    const size_t nl = pending.find('\n');
    if (nl == std::string::npos) return {};
    std::string line = pending.substr(0, nl);
    pending.erase(0, nl + 1);
    return line;
  }
};

// The joiner: runs only when the host started this binary for it.
TEST(NetSessionPeer, JoinerProcess) {
  // The host sets both variables before it starts this binary again. In an ordinary run they are
  // missing and the test skips itself.
  const char* in_fd = std::getenv("VANTOR_PEER_IN");
  const char* out_fd = std::getenv("VANTOR_PEER_OUT");
  if (!in_fd || !out_fd) GTEST_SKIP() << "runs as the joiner of NetSessionProcesses";
  LineReader in{std::atoi(in_fd)};
  FILE* out = fdopen(std::atoi(out_fd), "w");
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(net_startup());
  ASSERT_TRUE(kk::NetSetPortRemap(remap_text().c_str()));
  // The instance decides which loopback address this process has, so it is set before the
  // singleton starts.
  kk::NetSetInstance(own_instance(2));
  kk::XNKID kid;
  kk::XNKEY key;
  session_key(&kid, &key);
  kk::NetDll_XNetRegisterKey(1, &kid, &key);
  NetSingleton* s = start_singleton();
  ASSERT_NE(s, nullptr);
  std::string line;
  // The singleton keeps being stepped while the joiner waits for the address line.
  ASSERT_TRUE(run_until(s, [&] { return !(line = in.next()).empty(); }));
  ASSERT_EQ(line.size(), kPeerWireSize * 2);
  uint8_t wire[kPeerWireSize];
  // Two hex digits make one byte, so the 42-byte address arrives as 84 characters.
  for (size_t i = 0; i < kPeerWireSize; ++i) wire[i] = uint8_t(std::strtoul(line.substr(i * 2, 2).c_str(), nullptr, 16));
  NetRef<NetPeerAddress> own;
  net_title_address_get(&own, s);
  NetRef<NetPeerAddress> host = net_make<NetPeerAddress>();
  ASSERT_TRUE(peer_address_from_wire(host.get(), own, wire, sizeof wire));
  NetRef<NetSession> session = net_make<NetSession>();
  // The address is the host's and not this console's own, which is what makes the session join
  // instead of host.
  ASSERT_TRUE(session_start(session.get(), host, &kid, &key, nullptr));
  std::string seen;
  // Writes "state members" only when the pair has changed. The flush matters because a stream on a
  // pipe is buffered and the host would otherwise wait for a line that never left.
  auto report = [&] {
    const std::string now = std::to_string(session->state) + " " + std::to_string(session->member_count());
    if (now != seen) {
      std::fprintf(out, "%s\n", now.c_str());
      std::fflush(out);
      seen = now;
    }
  };
  ASSERT_TRUE(run_until(s, [&] {
    report();
    return in.next() == "leave";
  }));
  session_leave(session.get());
  report();
  // Until the close exchange with the host is over.
  ASSERT_TRUE(run_until(s, [&] { return net_transport_manager_get(s)->table.count == 0; }));
  // This has to be the last line written, since the host keeps just the latest one and compares it
  // with "left".
  std::fprintf(out, "left\n");
  std::fflush(out);
  // The session is let go before the network objects under it are torn down.
  session.release();
  net_teardown_run();
  net_shutdown();
}

TEST(NetSessionProcesses, HostAndJoinerInTwoProcesses) {
  // The variable marks a process that was started as the joiner, so a joiner can never start a
  // joiner of its own.
  if (std::getenv("VANTOR_PEER_IN")) GTEST_SKIP();
  const std::string remap = remap_text();
  ASSERT_TRUE(net_startup());
  ASSERT_TRUE(kk::NetSetPortRemap(remap.c_str()));
  kk::NetSetInstance(1);
  kk::XNKID kid;
  kk::XNKEY key;
  session_key(&kid, &key);
  kk::NetDll_XNetRegisterKey(1, &kid, &key);
  NetSingleton* s = start_singleton();
  ASSERT_NE(s, nullptr);
  NetRef<NetPeerAddress> own;
  net_title_address_get(&own, s);
  ASSERT_TRUE(own && own->is_local);
  NetRef<NetSession> session = net_make<NetSession>();
  ASSERT_TRUE(session_start(session.get(), own, &kid, &key, nullptr));
  ASSERT_TRUE(run_until(s, [&] { return session->state == 5; }));

  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each process closes the pipe ends it does not use; a write end left open here would hide the
    // end of the stream from its reader.
    close(to_child[1]);
    close(from_child[0]);
    // The descriptors stay open across execl, so passing their numbers as text is enough.
    setenv("VANTOR_PEER_IN", std::to_string(to_child[0]).c_str(), 1);
    setenv("VANTOR_PEER_OUT", std::to_string(from_child[1]).c_str(), 1);
    setenv("VANTOR_PEER_REMAP", remap.c_str(), 1);
    execl("/proc/self/exe", "test_net", "--gtest_filter=NetSessionPeer.JoinerProcess", "--net_instance=2",
          static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves without running the exit handlers and buffers
    // copied from the parent.
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  LineReader reports{from_child[0]};
  uint8_t wire[kPeerWireSize];
  ASSERT_TRUE(peer_address_write(own.get(), wire, sizeof wire));
  const std::string line = hex_lower(wire, sizeof wire) + "\n";
  // The line is 84 digits and a newline, 85 bytes, which an empty pipe takes in one write.
  ASSERT_EQ(write(to_child[1], line.data(), line.size()), ssize_t(line.size()));

  std::string last;
  // Both views must hold at the same time: the joiner's latest report says state 5 with two
  // members, and so does the host's session. Older reports are read through and dropped.
  const bool joined = run_until(s, [&] {
    for (std::string r = reports.next(); !r.empty(); r = reports.next()) last = r;
    return last == "5 2" && session->state == 5 && session->member_count() == 2;
  });
  EXPECT_TRUE(joined) << "joiner reported '" << last << "', host state " << session->state << " with "
                      << session->member_count() << " members";
  if (joined) {
    EXPECT_EQ(session->role, 0u);
    EXPECT_EQ(session->member_records.data[1]->link->peer()->hash, peer_address_hash_of([] {
                XnAddr x;
                kk::XNADDR a;
                a.enet[0] = 0x02;
                a.enet[5] = 0x03;
                kk::xnaddr_to_bytes(a, x.bytes);
                return x;
              }()));
    const char leave[] = "leave\n";
    // One byte less than the array leaves out the terminating zero, which would otherwise sit at
    // the front of the joiner's next line.
    ASSERT_EQ(write(to_child[1], leave, sizeof leave - 1), ssize_t(sizeof leave - 1));
    EXPECT_TRUE(run_until(s, [&] {
      for (std::string r = reports.next(); !r.empty(); r = reports.next()) last = r;
      return session->member_count() == 1 && last == "left";
    })) << "host members " << session->member_count() << ", joiner '" << last << "'";
  } else {
    // A joiner that did not get in may still be waiting for its own limits; killing it keeps
    // waitpid below from waiting with it.
    kill(child, SIGKILL);
  }
  close(to_child[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The joiner's exit status carries its own assertions, so a check that failed over there fails
  // this test too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(from_child[0]);
  session.release();
  net_teardown_run();
  // Unlike the joiner, this process goes on to other tests, so the teardown is followed by a
  // reopen.
  net_teardown_reopen();
  net_shutdown();
  kk::NetSetInstance(0);  // the process's own again, for the tests after this one
}

}  // namespace
}  // namespace vantor
