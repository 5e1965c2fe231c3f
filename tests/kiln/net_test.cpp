/*
 * Calls the Winsock-style socket functions against real host sockets on the loopback address and
 * checks their results and error codes. A failing call returns X_SOCKET_ERROR or X_INVALID_SOCKET,
 * and its reason is read with NetDll_WSAGetLastError before another call is made. Sockets need a
 * successful NetDll_WSAStartup first, so the fixture pairs it with a cleanup around each of its
 * tests.
 */
#include "kiln/kernel/net.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace kiln::kernel {
namespace {

TEST(NetErrors, ErrnoMapsToPlatformCodes) {
  // Several host errors share one code: a connect in progress is reported as would-block, as
  // Winsock does for non-blocking sockets.
  const struct { int error; int32_t code; } cases[] = {
      {EWOULDBLOCK, X_WSAEWOULDBLOCK}, {EAGAIN, X_WSAEWOULDBLOCK}, {EINPROGRESS, X_WSAEWOULDBLOCK},
      {ETIMEDOUT, X_WSAETIMEDOUT}, {ECONNREFUSED, X_WSAECONNREFUSED}, {ECONNRESET, X_WSAECONNRESET},
      {EADDRINUSE, X_WSAEADDRINUSE}, {EBADF, X_WSAENOTSOCK}, {ENOTCONN, X_WSAENOTCONN}, {EPIPE, X_WSAESHUTDOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(WsaErrorFromErrno(c.error), c.code) << c.error;
}

// Stays outside the fixture because its first calls need the library not yet started.
TEST(NetStart, CallsBeforeStartUpReportNotInitialised) {
  EXPECT_EQ(NetDll_socket(2, 1, 6), X_INVALID_SOCKET);
  EXPECT_EQ(NetDll_WSAGetLastError(), X_WSANOTINITIALISED);
  EXPECT_EQ(NetDll_WSACleanup(), X_SOCKET_ERROR);
  const uint8_t params[13] = {13};
  EXPECT_EQ(NetDll_XNetStartup(params), 0);
  XWsaData data;
  // Version 1.1 is refused and 2.2 accepted. The error is the return value itself, since the last
  // error is not available before start-up.
  EXPECT_EQ(NetDll_WSAStartup(0x0101, &data), X_WSAVERNOTSUPPORTED);
  EXPECT_EQ(NetDll_WSAStartup(0x0202, &data), 0);
  EXPECT_EQ(data.version, 0x0202);
  EXPECT_EQ(NetDll_socket(2, 2, 6), X_INVALID_SOCKET);  // a datagram TCP socket does not exist
  EXPECT_EQ(NetDll_WSAGetLastError(), X_WSAEPROTONOSUPPORT);
  EXPECT_EQ(NetDll_WSACleanup(), 0);
}

class NetSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    XWsaData data;
    ASSERT_EQ(NetDll_WSAStartup(0x0202, &data), 0);
  }
  void TearDown() override { NetDll_WSACleanup(); }
};

TEST_F(NetSockets, OptionsAndNonBlockingControl) {
  const X_SOCKET s = NetDll_socket(X_AF_INET, X_SOCK_STREAM, X_IPPROTO_TCP);
  ASSERT_NE(s, X_INVALID_SOCKET);
  const int32_t one = 1;
  EXPECT_EQ(NetDll_setsockopt(s, X_SOL_SOCKET, X_SO_REUSEADDR, &one, 4), 0);
  EXPECT_EQ(NetDll_setsockopt(s, X_SOL_SOCKET, 0x7777, &one, 4), X_SOCKET_ERROR);
  EXPECT_EQ(NetDll_WSAGetLastError(), X_WSAENOPROTOOPT);
  uint32_t on = 1;
  EXPECT_EQ(NetDll_ioctlsocket(s, X_FIONBIO, &on), 0);
  char byte;
  EXPECT_EQ(NetDll_recv(s, &byte, 1, 0), X_SOCKET_ERROR);  // not connected
  EXPECT_EQ(NetDll_ioctlsocket(s, 0x1234, &on), X_SOCKET_ERROR);
  EXPECT_EQ(NetDll_WSAGetLastError(), X_WSAEINVAL);
  EXPECT_EQ(NetDll_closesocket(s), 0);
}

TEST_F(NetSockets, SelectRewritesWinsockSets) {
  const X_SOCKET listener = NetDll_socket(2, 1, 6);
  XSockAddrIn any;
  any.sin_family = 2;
  any.sin_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(NetDll_bind(listener, &any, sizeof any), 0);
  ASSERT_EQ(NetDll_listen(listener, 8), 0);
  // The test picks no port, so the bound address is read back to give the client its target.
  XSockAddrIn bound;
  int32_t len = sizeof bound;
  ASSERT_EQ(NetDll_getsockname(listener, &bound, &len), 0);
  const X_SOCKET client = NetDll_socket(2, 1, 6);
  // Completes before any accept, because the listen backlog takes the connection.
  ASSERT_EQ(NetDll_connect(client, &bound, sizeof bound), 0);

  XFdSet read_set, write_set;
  read_set.fd_count = 2;
  read_set.fd_array[0] = client;
  read_set.fd_array[1] = listener;
  write_set.fd_count = 1;
  write_set.fd_array[0] = client;
  XTimeVal wait{2, 0};
  // The count is 2: the listener has a connection waiting and the client can write. The client has
  // nothing to read, so it is dropped from the read set, which shrinks from two entries to one.
  EXPECT_EQ(NetDll_select(0, &read_set, &write_set, nullptr, &wait), 2);
  EXPECT_EQ(read_set.fd_count, 1u);
  EXPECT_EQ(NetDll___WSAFDIsSet(listener, &read_set), 1);
  EXPECT_EQ(NetDll___WSAFDIsSet(client, &read_set), 0);
  EXPECT_EQ(NetDll___WSAFDIsSet(client, &write_set), 1);

  XFdSet empty;
  // Winsock refuses a select without any socket instead of sleeping for the timeout.
  EXPECT_EQ(NetDll_select(0, &empty, nullptr, nullptr, &wait), X_SOCKET_ERROR);
  EXPECT_EQ(NetDll_WSAGetLastError(), X_WSAEINVAL);
  XFdSet too_many;
  // One more than the 64 entries of a Winsock set, so the count has to be refused before the array
  // is walked.
  too_many.fd_count = 65;
  EXPECT_EQ(NetDll_select(0, &too_many, nullptr, nullptr, &wait), X_SOCKET_ERROR);

  XSockAddrIn peer;
  int32_t peer_len = sizeof peer;
  const X_SOCKET server = NetDll_accept(listener, &peer, &peer_len);
  ASSERT_NE(server, X_INVALID_SOCKET);
  EXPECT_EQ(peer.sin_addr, htonl(INADDR_LOOPBACK));
  EXPECT_EQ(NetDll_shutdown(server, X_SD_SEND), 0);
  EXPECT_EQ(NetDll_shutdown(server, 9), X_SOCKET_ERROR);
  for (X_SOCKET s : {server, client, listener}) EXPECT_EQ(NetDll_closesocket(s), 0);
}

}  // namespace
}  // namespace kiln::kernel
