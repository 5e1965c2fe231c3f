/*
 * Runs TCP sockets over loopback on the kernel library's network stack and checks listening,
 * accepting, sending, receiving and polling. The fixture starts the stack before a test and stops
 * it afterwards. A socket is opened, then listens or connects, and is polled until ready before
 * the next call relies on it. socket_poll takes entries of a socket and its event bits, writes the
 * indices of the ready ones to out and returns their number.
 */
#include "platform/system/sockets.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "kiln/kernel/net.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/startup.h"

namespace vantor {
namespace {

namespace k = kiln::kernel;

class Sockets : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(net_startup()); }
  void TearDown() override { net_shutdown(); }

  // A listener on an ephemeral loopback port and a client connecting to it.
  uint16_t listen_any(TcpSocket* listener) {
    EXPECT_TRUE(listener->tcp_socket_open());
    // Port 0 lets the system choose a free port, which is then read back from the socket, so tests
    // do not collide on a fixed number.
    EXPECT_TRUE(listener->tcp_socket_listen(0));
    k::XSockAddrIn a;
    int32_t len = sizeof a;
    EXPECT_EQ(k::NetDll_getsockname(listener->descriptor(), &a, &len), 0);
    return ntohs(a.sin_port);
  }
  void connect(TcpSocket* client, uint16_t port) {
    ASSERT_TRUE(client->tcp_socket_open());
    k::XSockAddrIn a;
    a.sin_family = 2;
    a.sin_port = htons(port);
    a.sin_addr = htonl(INADDR_LOOPBACK);
    const int32_t r = k::NetDll_connect(client->descriptor(), &a, sizeof a);
    // A connect that would block is still under way and not a failure; callers wait for event 2
    // before they use the client.
    ASSERT_TRUE(r == 0 || k::NetDll_WSAGetLastError() == k::X_WSAEWOULDBLOCK);
  }
  // Polls one entry until ready (bounded).
  bool wait_ready(TcpSocket* s, uint32_t events) {
    PollEntry e{s, events};
    // The two-second limit keeps a lost connection from hanging the test. Success needs exactly
    // one ready entry, at index 0.
    int32_t out[1];
    return service_.socket_poll(out, &e, 1, 2000) == 1 && out[0] == 0;
  }

  SocketService service_;
};

TEST_F(Sockets, LoopbackListenAcceptSendReceivePoll) {
  TcpSocket listener, client;
  TcpSocket* accepted = nullptr;
  uint8_t address[32] = {};
  EXPECT_FALSE(listener.tcp_socket_accept(&accepted, address));  // not opened
  const uint16_t port = listen_any(&listener);
  EXPECT_FALSE(listener.tcp_socket_accept(&accepted, address));  // nothing pending
  EXPECT_EQ(accepted, nullptr);

  connect(&client, port);
  ASSERT_TRUE(wait_ready(&listener, 1));
  ASSERT_TRUE(listener.tcp_socket_accept(&accepted, address));
  // The accepted socket is allocated for the caller, who has to delete it.
  std::unique_ptr<TcpSocket> server(accepted);
  // The address begins with the port in two big-endian bytes, followed by the IPv4 address in
  // four.
  EXPECT_EQ(load_be32(address + 2), INADDR_LOOPBACK);
  EXPECT_NE(load_be16(address), 0);

  // Needed before the next receive: no data has been sent yet, and a blocking socket would wait
  // for it.
  EXPECT_EQ(server->tcp_socket_set_blocking(false), 0);
  char buf[16];
  EXPECT_EQ(server->tcp_socket_recv(buf, sizeof buf), kSocketWouldBlock);
  ASSERT_TRUE(wait_ready(&client, 2));
  EXPECT_EQ(client.tcp_socket_send("ping!", 5), 5);
  ASSERT_TRUE(wait_ready(server.get(), 4));
  EXPECT_EQ(server->tcp_socket_recv(buf, sizeof buf), 5);
  EXPECT_EQ(std::memcmp(buf, "ping!", 5), 0);

  client.tcp_socket_close();
  // The peer's close makes the socket readable, and the receive then returns 0, which differs from
  // kSocketWouldBlock.
  ASSERT_TRUE(wait_ready(server.get(), 1));
  EXPECT_EQ(server->tcp_socket_recv(buf, sizeof buf), 0);  // peer closed
  EXPECT_EQ(client.descriptor(), -1);
  EXPECT_EQ(client.tcp_socket_close(), 1);  // twice is harmless
}

TEST_F(Sockets, PollReportsEntriesInOrderOnceEach) {
  TcpSocket listener, client, idle;
  connect(&client, listen_any(&listener));
  ASSERT_TRUE(idle.tcp_socket_open());
  ASSERT_TRUE(wait_ready(&client, 2));
  // idle is never connected: asking to read only, it stays quiet.
  PollEntry entries[] = {{&idle, 1}, {&client, 3}, {&client, 2}};
  int32_t out[3] = {-1, -1, -1};
  EXPECT_EQ(service_.socket_poll(out, entries, 3, 0), 2);
  // The results are indices into entries. The client appears twice and is reported for each entry,
  // but entry 1 counts once although it asks for two events.
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 2);

  TcpSocket lonely;
  listen_any(&lonely);
  PollEntry quiet{&lonely, 1};
  // With nothing ready the poll returns kSocketTimedOut and not 0, even when the wait is zero.
  EXPECT_EQ(service_.socket_poll(out, &quiet, 1, 0), kSocketTimedOut);
  EXPECT_EQ(service_.socket_poll(out, &quiet, 1, 5), kSocketTimedOut);
}

TEST_F(Sockets, PollKeepsAtMostSixteenEntries) {
  TcpSocket listener, client, quiet;
  connect(&client, listen_any(&listener));
  ASSERT_TRUE(wait_ready(&client, 2));
  ASSERT_TRUE(quiet.tcp_socket_open());
  PollEntry entries[20];
  for (auto& e : entries) e = {&quiet, 1};
  entries[18] = {&client, 2};  // past the sixteenth: not polled
  int32_t out[20];
  EXPECT_EQ(service_.socket_poll(out, entries, 20, 0), kSocketTimedOut);
  // Index 15 is the sixteenth entry and so the last one that is polled.
  entries[15] = {&client, 2};
  EXPECT_EQ(service_.socket_poll(out, entries, 20, 0), 1);
  EXPECT_EQ(out[0], 15);
}

TEST_F(Sockets, ListenFailsWhenThePortIsTaken) {
  TcpSocket first, second;
  const uint16_t port = listen_any(&first);
  ASSERT_TRUE(second.tcp_socket_open());
  EXPECT_FALSE(second.tcp_socket_listen(port));
}

class RecordingSocket : public TcpSocket {
 public:
  void network_lost() override {
    // Counts the call and then passes it on, so the base class still does its own handling.
    lost += 1;
    TcpSocket::network_lost();
  }
  int lost = 0;
};

TEST_F(Sockets, PollTellsSocketsWhenTheNetworkStopped) {
  RecordingSocket s;
  ASSERT_TRUE(s.tcp_socket_open());
  // Kept so that the descriptor can still be closed at the end, whatever the socket does when it
  // is told of the loss.
  const int32_t d = s.descriptor();
  net_shutdown();  // the stack goes away under the socket
  PollEntry e{&s, 1};
  int32_t out[1];
  // A stopped network gives 0, which sets it apart from a timeout.
  EXPECT_EQ(service_.socket_poll(out, &e, 1, 0), 0);
  EXPECT_EQ(s.lost, 1);
  // Starts the stack again so that the descriptor can be closed and the shutdown in TearDown has a
  // start to match.
  ASSERT_TRUE(net_startup());
  k::NetDll_closesocket(d);  // the stopped stack could not close it
}

}  // namespace
}  // namespace vantor
