// The loopback secure network and the socket additions: instance addresses,
// the privileged-port remap, datagrams, the failed-connect report, the
// title address and the title-server enumeration.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kiln/cvar/cvar.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"

namespace kiln::kernel {
namespace {

uint16_t free_udp_port() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

class SecureNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    XWsaData data;
    ASSERT_EQ(NetDll_WSAStartup(0x0202, &data), 0);
  }
  void TearDown() override {
    NetSetInstance(0);
    NetSetPortRemap("1000:21000,1020:21020,80:21080");
    NetDll_WSACleanup();
  }
};

TEST_F(SecureNetwork, TwoInstancesBindTheSamePortOnTheirOwnAddresses) {
  const std::string remap = "1000:" + std::to_string(free_udp_port());
  ASSERT_TRUE(NetSetPortRemap(remap.c_str()));
  X_SOCKET sockets[2];
  uint32_t addresses[2];
  for (uint32_t instance = 0; instance < 2; ++instance) {
    NetSetInstance(instance);
    sockets[instance] = NetDll_socket(X_AF_INET, X_SOCK_DGRAM, X_IPPROTO_VDP);
    ASSERT_NE(sockets[instance], X_INVALID_SOCKET);
    XSockAddrIn any;
    any.sin_family = X_AF_INET;
    any.sin_port = htons(1000);
    ASSERT_EQ(NetDll_bind(sockets[instance], &any, sizeof any), 0) << NetDll_WSAGetLastError();
    XSockAddrIn bound;
    int32_t length = sizeof bound;
    ASSERT_EQ(NetDll_getsockname(sockets[instance], &bound, &length), 0);
    EXPECT_EQ(ntohs(bound.sin_port), 1000);
    addresses[instance] = bound.sin_addr;
    XNADDR x;
    NetSetTitleAddressPolls(0);
    ASSERT_EQ(NetDll_XNetGetTitleXnAddr(1, &x), kXnetGetXnAddrReady);
    EXPECT_EQ(x.ina, htonl(0x7F000001u + instance));
    EXPECT_EQ(x.enet[5], instance + 1);
  }
  EXPECT_EQ(addresses[0], htonl(0x7F000001u));
  EXPECT_EQ(addresses[1], htonl(0x7F000002u));

  // A datagram from instance 1 to instance 0 arrives with the port mapped back.
  XSockAddrIn to;
  to.sin_family = X_AF_INET;
  to.sin_port = htons(1000);
  to.sin_addr = addresses[0];
  const char text[] = "hi";
  ASSERT_EQ(NetDll_sendto(sockets[1], text, 2, 0, &to, sizeof to), 2);
  char in[8] = {};
  XSockAddrIn from;
  int32_t from_length = sizeof from;
  int32_t n = -1;
  for (int i = 0; i < 1000 && n < 0; ++i) n = NetDll_recvfrom(sockets[0], in, sizeof in, 0, &from, &from_length);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(ntohs(from.sin_port), 1000);
  EXPECT_EQ(from.sin_addr, addresses[1]);
  for (X_SOCKET s : sockets) NetDll_closesocket(s);
}

TEST_F(SecureNetwork, AFailedConnectShowsInTheExceptionSetWithItsError) {
  const X_SOCKET s = NetDll_socket(X_AF_INET, X_SOCK_STREAM, X_IPPROTO_TCP);
  uint32_t one = 1;
  ASSERT_EQ(NetDll_ioctlsocket(s, X_FIONBIO, &one), 0);
  XSockAddrIn to;
  to.sin_family = X_AF_INET;
  to.sin_port = htons(free_udp_port());
  to.sin_addr = htonl(0x7F000001u);
  NetDll_connect(s, &to, sizeof to);
  bool reported = false;
  for (int i = 0; i < 2000 && !reported; ++i) {
    XFdSet write, except;
    write.fd_count = except.fd_count = 1;
    write.fd_array[0] = except.fd_array[0] = s;
    const XTimeVal zero{};
    ASSERT_GE(NetDll_select(0, nullptr, &write, &except, &zero), 0);
    if (NetDll___WSAFDIsSet(s, &except)) {
      reported = true;
      EXPECT_FALSE(NetDll___WSAFDIsSet(s, &write));
      EXPECT_EQ(NetDll_WSAGetLastError(), X_WSAECONNREFUSED);
    }
    usleep(500);
  }
  EXPECT_TRUE(reported);
  NetDll_closesocket(s);
}

TEST_F(SecureNetwork, AddressCallsFollowTheLoopbackRules) {
  NetSetTitleAddressPolls(2);
  XNADDR x;
  EXPECT_EQ(NetDll_XNetGetTitleXnAddr(1, &x), kXnetGetXnAddrPending);
  EXPECT_EQ(NetDll_XNetGetTitleXnAddr(1, &x), kXnetGetXnAddrPending);
  EXPECT_EQ(NetDll_XNetGetTitleXnAddr(1, &x), kXnetGetXnAddrReady);
  uint32_t in = 0;
  XNKID kid{};
  ASSERT_EQ(NetDll_XNetXnAddrToInAddr(1, &x, &kid, &in), 0);
  EXPECT_EQ(in, x.ina);
  XNADDR back;
  ASSERT_EQ(NetDll_XNetInAddrToXnAddr(1, in, &back, &kid), 0);
  EXPECT_EQ(std::memcmp(back.enet, x.enet, 6), 0);
  EXPECT_NE(NetDll_XNetInAddrToXnAddr(1, htonl(0x0A000001u), &back, &kid), 0);
  EXPECT_EQ(NetDll_XNetGetConnectStatus(1, htonl(0x7F000005u)), 2u);
  EXPECT_EQ(NetDll_inet_addr("127.0.0.1"), htonl(0x7F000001u));
  EXPECT_EQ(NetDll_inet_addr("host"), 0xFFFFFFFFu);
  char text[16];
  ASSERT_EQ(NetDll_XNetInAddrToString(1, htonl(0x7F000002u), text, sizeof text), 0);
  EXPECT_STREQ(text, "127.0.0.2");
  EXPECT_FALSE(NetSetPortRemap("1000:x"));
  EXPECT_EQ(NetRemapPort(1000), 21000);
}

// Random bytes come from the system unless a seed is set: only then does a
// run repeat them. The flag's default is the system's.
TEST(SecureNetworkRandom, OnlyAnExplicitSeedRepeatsTheBytes) {
  ASSERT_TRUE(cvar::SetFlag("net_seed", "9").applied);
  EXPECT_TRUE(NetRandomIsSeeded());
  EXPECT_EQ(cvar::GetFlag("net_seed"), "9");
  uint8_t seeded[16], system[16], again[16];
  NetDll_XNetRandom(1, seeded, sizeof seeded);
  ASSERT_TRUE(cvar::SetFlag("net_seed", "").applied);
  EXPECT_FALSE(NetRandomIsSeeded());
  NetDll_XNetRandom(1, system, sizeof system);
  NetSeedRandom(9);
  NetDll_XNetRandom(1, again, sizeof again);
  EXPECT_EQ(std::memcmp(seeded, again, sizeof seeded), 0);
  EXPECT_NE(std::memcmp(seeded, system, sizeof seeded), 0);
  for (const char* bad : {"x", "-1", "4294967296"}) EXPECT_FALSE(cvar::SetFlag("net_seed", bad).applied) << bad;
  cvar::ResetForTesting();
  EXPECT_FALSE(NetRandomIsSeeded());
  EXPECT_EQ(cvar::GetFlag("net_seed"), "");
}

TEST(TitleServers, TheEnumerationAnswersOneLoopbackRecordOnThePump) {
  uint32_t size = 0;
  X_HANDLE handle = 0;
  ASSERT_EQ(xam::XamCreateEnumeratorHandle("test", 10, &size, &handle), 0u);
  EXPECT_EQ(size, 10 * xam::kTitleServerRecordSize);
  xam::XTITLE_SERVER_INFO records[10];
  xam::XOVERLAPPED overlapped;
  ASSERT_EQ(xam::XamEnumerate(handle, 0, records, sizeof records, nullptr, &overlapped), xam::kErrorIoPending);
  uint32_t items = 0;
  EXPECT_EQ(xam::XGetOverlappedResult(&overlapped, &items, false), xam::kErrorIoPending);
  xam::PumpAsync();
  EXPECT_EQ(xam::XGetOverlappedResult(&overlapped, &items, false), 0u);
  EXPECT_EQ(items, 1u);
  EXPECT_EQ(records[0].in_addr, htonl(0x7F000001u));
  EXPECT_TRUE(xam::XCloseHandle(handle));
}

}  // namespace
}  // namespace kiln::kernel
