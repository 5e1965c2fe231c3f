// The loopback secure network and the socket additions: instance addresses,
// the privileged-port remap, datagrams, the failed-connect report, the
// title address and the title-server enumeration.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "kiln/kernel/xnet_link.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "support/hex_text.h"
#include "support/log_capture.h"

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
    LinkResetForTest();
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

  // A datagram from instance 1 to instance 0 arrives with the port mapped
  // back, over a link under a key instance 0 knows.
  XNKID kid{{0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58}};
  const XNKEY key{};
  ASSERT_EQ(NetDll_XNetRegisterKey(1, &kid, &key), 0);
  XNADDR first;
  first.ina = addresses[0];
  uint32_t mapped = 0;
  ASSERT_EQ(NetDll_XNetXnAddrToInAddr(1, &first, &kid, &mapped), 0);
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
  NetDll_XNetUnregisterKey(1, &kid);
}

using vantor::testing::hex;

// The link's set-up messages, byte for byte, and what is no message of it.
TEST(SecureNetworkLink, SetUpMessagesRoundTripByteForByte) {
  const XNKID kid{{0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7}};
  struct Case {
    LinkKind kind;
    const char* bytes;
  };
  const Case cases[] = {
      {LinkKind::kConnect, "02 C0 C1 C2 C3 C4 C5 C6 C7"},
      {LinkKind::kAccept, "03 C0 C1 C2 C3 C4 C5 C6 C7"},
      {LinkKind::kRefuse, "04 C0 C1 C2 C3 C4 C5 C6 C7"},
      {LinkKind::kNoLink, "05"},
  };
  for (const Case& c : cases) {
    LinkMessage m;
    m.kind = c.kind;
    m.key_id = kid;
    uint8_t out[kLinkKeyMessageSize];
    const size_t n = LinkWriteMessage(m, out);
    EXPECT_EQ(hex(out, n), c.bytes);
    LinkMessage back;
    ASSERT_TRUE(LinkReadMessage(out, n, &back)) << c.bytes;
    EXPECT_EQ(back.kind, c.kind);
    if (c.kind != LinkKind::kNoLink) {
      EXPECT_EQ(std::memcmp(back.key_id.ab, kid.ab, 8), 0);
    }
    uint8_t again[kLinkKeyMessageSize];
    ASSERT_EQ(LinkWriteMessage(back, again), n);
    EXPECT_EQ(std::memcmp(again, out, n), 0);
  }
  // Data is its kind and the title's bytes, none at all too.
  const uint8_t data[] = {0x01, 0x34, 0x12};
  LinkMessage m;
  ASSERT_TRUE(LinkReadMessage(data, sizeof data, &m));
  EXPECT_EQ(m.kind, LinkKind::kData);
  EXPECT_EQ(hex(m.payload, m.payload_size), "34 12");
  ASSERT_TRUE(LinkReadMessage(data, 1, &m));
  EXPECT_EQ(m.payload_size, 0u);
  EXPECT_EQ(LinkWriteMessage(m, std::vector<uint8_t>(kLinkKeyMessageSize).data()), 0u);
  const std::vector<std::vector<uint8_t>> refused = {
      {},
      {0x00},
      {0x06, 1, 2, 3, 4, 5, 6, 7, 8},
      {0xFF},
      {0x02, 1, 2, 3, 4, 5, 6, 7},
      {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {0x04},
      {0x05, 0x00},
  };
  for (const auto& bytes : refused) EXPECT_FALSE(LinkReadMessage(bytes.data(), bytes.size(), &m)) << hex(bytes.data(), bytes.size());
  EXPECT_FALSE(LinkReadMessage(nullptr, 4, &m));
}

// Two secure sockets on instances 1 and 2: the second maps the first's
// address with a key and sends; the first takes the link when the key is
// registered, reports it under the key it names either way, and refuses
// it at the link when the key is unknown, which the sender then reads as a
// lost connection until it connects again.
TEST_F(SecureNetwork, ALinkCarriesTheKeyItWasMappedWithAndAnUnknownKeyIsRefused) {
  ASSERT_TRUE(NetSetPortRemap("1000:0"));
  const XNKID known{{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}};
  const XNKID other{{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}};
  const XNKID unknown{{0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7}};
  const XNKEY key{};
  ASSERT_EQ(NetDll_XNetRegisterKey(1, &known, &key), 0);
  ASSERT_EQ(NetDll_XNetRegisterKey(1, &other, &key), 0);
  struct Case {
    const char* name;
    const XNKID* kid;
    bool delivered;
  };
  const Case cases[] = {{"a registered key", &known, true},
                        {"another registered key", &other, true},
                        {"an unknown key", &unknown, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkResetForTest();
    X_SOCKET sockets[2];
    XSockAddrIn names[2];
    for (uint32_t i = 0; i < 2; ++i) {
      NetSetInstance(i + 1);
      sockets[i] = NetDll_socket(X_AF_INET, X_SOCK_DGRAM, X_IPPROTO_VDP);
      uint32_t one = 1;
      ASSERT_EQ(NetDll_ioctlsocket(sockets[i], X_FIONBIO, &one), 0);
      XSockAddrIn any;
      any.sin_family = X_AF_INET;
      any.sin_port = htons(1000);
      ASSERT_EQ(NetDll_bind(sockets[i], &any, sizeof any), 0);
      int32_t length = sizeof names[i];
      ASSERT_EQ(NetDll_getsockname(sockets[i], &names[i], &length), 0);
    }
    // Each receive takes in whatever has arrived, set-up messages too.
    auto receive = [](X_SOCKET s, uint8_t* into, size_t size) {
      XSockAddrIn from;
      int32_t from_length = sizeof from;
      int32_t n = -1;
      for (int i = 0; i < 200 && n < 0; ++i) {
        n = NetDll_recvfrom(s, into, int32_t(size), 0, &from, &from_length);
        if (n < 0) usleep(500);
      }
      return n;
    };
    XNADDR first;
    first.ina = names[0].sin_addr;
    uint32_t in = 0;
    ASSERT_EQ(NetDll_XNetXnAddrToInAddr(1, &first, c.kid, &in), 0);
    ASSERT_EQ(NetDll_XNetConnect(1, in), 0);
    EXPECT_EQ(NetDll_XNetGetConnectStatus(1, in), 2u);
    // A title server's mapping at the same address leaves the link's key.
    const XNKID none{};
    uint32_t server = 0;
    ASSERT_EQ(NetDll_XNetTsAddrToInAddr(1, &first, 1, &none, &server), 0);
    XNKID mapped{};
    ASSERT_EQ(NetDll_XNetInAddrToXnAddr(1, in, nullptr, &mapped), 0);
    EXPECT_EQ(std::memcmp(mapped.ab, c.kid->ab, 8), 0);
    const uint32_t refused = LinkRefusedCount();
    const uint8_t text[] = {0x34, 0x12};
    ASSERT_EQ(NetDll_sendto(sockets[1], text, 2, 0, &names[0], sizeof names[0]), 2);
    uint8_t got[8] = {};
    EXPECT_EQ(receive(sockets[0], got, sizeof got), c.delivered ? 2 : -1);
    EXPECT_EQ(LinkRefusedCount(), refused + (c.delivered ? 0 : 1));
    XNADDR back;
    XNKID reported{};
    ASSERT_EQ(NetDll_XNetInAddrToXnAddr(1, names[1].sin_addr, &back, &reported), 0);
    EXPECT_EQ(std::memcmp(reported.ab, c.kid->ab, 8), 0);
    // The answer reaches the sender's next receive.
    EXPECT_EQ(receive(sockets[1], got, sizeof got), -1);
    EXPECT_EQ(NetDll_XNetGetConnectStatus(1, in), c.delivered ? 2u : 3u);
    if (c.delivered) {
      // The accepted side answers without naming its key again.
      ASSERT_EQ(NetDll_sendto(sockets[0], text, 1, 0, &names[1], sizeof names[1]), 1);
      EXPECT_EQ(receive(sockets[1], got, sizeof got), 1);
    } else {
      // Nothing goes out on a refused link, and a new connect tries again.
      ASSERT_EQ(NetDll_sendto(sockets[1], text, 2, 0, &names[0], sizeof names[0]), 2);
      EXPECT_EQ(receive(sockets[0], got, sizeof got), -1);
      ASSERT_EQ(NetDll_XNetConnect(1, in), 0);
      EXPECT_EQ(NetDll_XNetGetConnectStatus(1, in), 2u);
    }
    // A link dropped on the receiving side is set up again by the sender.
    NetDll_XNetUnregisterInAddr(1, names[1].sin_addr);
    ASSERT_EQ(NetDll_XNetRegisterKey(1, &unknown, &key), 0);
    ASSERT_EQ(NetDll_sendto(sockets[1], text, 2, 0, &names[0], sizeof names[0]), 2);
    EXPECT_EQ(receive(sockets[0], got, sizeof got), c.delivered ? -1 : 2);
    EXPECT_EQ(receive(sockets[1], got, sizeof got), -1);
    ASSERT_EQ(NetDll_sendto(sockets[1], text, 2, 0, &names[0], sizeof names[0]), 2);
    EXPECT_EQ(receive(sockets[0], got, sizeof got), 2);
    NetDll_XNetUnregisterKey(1, &unknown);
    for (X_SOCKET s : sockets) NetDll_closesocket(s);
  }
  NetDll_XNetUnregisterKey(1, &known);
  NetDll_XNetUnregisterKey(1, &other);
}

// A live link under a registered key keeps its state whatever else comes
// from its peer's address: a set-up under another key, a refusal, and from
// any other port than its peer's a "no link" or its own key's set-up too.
// Its own key again from its peer's port is accepted, and "no link" from
// there still sets it up again. Set-ups of strangers that never come up and
// forged answers stay within the table's bound and the log's, and the
// strangers go after their time-out.
namespace clock_for_test {
uint64_t now = 0;
uint64_t read() { return now; }
}  // namespace clock_for_test

TEST(SecureNetworkLink, ALiveLinkStaysUpAndStrangersDoNotGrowTheTable) {
  LinkResetForTest();
  clock_for_test::now = 1000;
  LinkSetClockForTest(&clock_for_test::read);
  const XNKID live{{0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7}};
  const XNKID other{{0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7}};
  const XNKID unknown{{0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}};
  const XNKEY key{};
  ASSERT_EQ(NetDll_XNetRegisterKey(1, &live, &key), 0);
  ASSERT_EQ(NetDll_XNetRegisterKey(1, &other, &key), 0);
  auto from = [](uint32_t host_order, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(host_order);
    a.sin_port = htons(port);
    return a;
  };
  // No socket: the answers go nowhere.
  auto take = [](LinkKind kind, const XNKID& kid, const sockaddr_in& source) {
    LinkMessage m;
    m.kind = kind;
    m.key_id = kid;
    uint8_t bytes[kLinkKeyMessageSize];
    const size_t n = LinkWriteMessage(m, bytes);
    LinkMessage out;
    return LinkTakeDatagram(-1, bytes, n, source, &out);
  };
  const uint32_t peer = 0x7F000002u;
  auto state_is = [&](LinkState wanted) {
    LinkState state = LinkState::kRefused;
    XNKID kid{};
    return LinkStateOf(htonl(peer), &state) && state == wanted && LinkKeyOf(htonl(peer), &kid) &&
           std::memcmp(kid.ab, live.ab, 8) == 0;
  };
  EXPECT_FALSE(take(LinkKind::kConnect, live, from(peer, 1000)));
  ASSERT_TRUE(state_is(LinkState::kUp));
  struct Case {
    const char* name;
    LinkKind kind;
    const XNKID* kid;
    uint16_t port;
    LinkState after;
  };
  const Case cases[] = {
      {"a set-up under a key not registered here, from another port", LinkKind::kConnect, &unknown, 40001,
       LinkState::kUp},
      {"a set-up under another registered key", LinkKind::kConnect, &other, 1000, LinkState::kUp},
      {"a refusal of the live key", LinkKind::kRefuse, &live, 1000, LinkState::kUp},
      {"a refusal of another key", LinkKind::kRefuse, &unknown, 40002, LinkState::kUp},
      {"the live key's set-up again", LinkKind::kConnect, &live, 1000, LinkState::kUp},
      {"no link from another port", LinkKind::kNoLink, &live, 40003, LinkState::kUp},
      {"the live key's set-up from another port", LinkKind::kConnect, &live, 40004, LinkState::kUp},
      {"a refusal of the live key from another port", LinkKind::kRefuse, &live, 40005, LinkState::kUp},
      {"an acceptance of the live key from another port", LinkKind::kAccept, &live, 40006, LinkState::kUp},
      {"no link: the peer lost it", LinkKind::kNoLink, &live, 1000, LinkState::kPending},
      {"the live key's set-up after it", LinkKind::kConnect, &live, 1000, LinkState::kUp},
  };
  const uint32_t refused = LinkRefusedCount();
  for (const Case& c : cases) {
    EXPECT_FALSE(take(c.kind, *c.kid, from(peer, c.port))) << c.name;
    EXPECT_TRUE(state_is(c.after)) << c.name;
  }
  EXPECT_EQ(LinkRefusedCount(), refused);
  // Data from the peer is still taken.
  const uint8_t data[] = {uint8_t(LinkKind::kData), 0x42};
  LinkMessage got;
  EXPECT_TRUE(LinkTakeDatagram(-1, data, sizeof data, from(peer, 1000), &got));
  EXPECT_EQ(hex(got.payload, got.payload_size), "42");

  vantor::LogCapture capture;
  for (uint32_t i = 0; i < 5000; ++i) {
    EXPECT_FALSE(take(LinkKind::kConnect, unknown, from(0x7F010000u + i, uint16_t(20000 + i % 1000))));
    // The forged answer and set-up that followed each other from one port.
    const uint16_t forger = uint16_t(41000 + i % 1000);
    EXPECT_FALSE(take(LinkKind::kNoLink, live, from(peer, forger)));
    EXPECT_FALSE(take(LinkKind::kConnect, unknown, from(peer, forger)));
  }
  EXPECT_LE(LinkUnsettledCountForTest(), kLinkUnsettledMost);
  // Strangers that answer their own refused set-ups with an acceptance and
  // then a refusal: the refused links count against the bound too.
  for (uint32_t i = 0; i < 2 * kLinkUnsettledMost; ++i) {
    const sockaddr_in stranger = from(0x7F030000u + i, 30000);
    EXPECT_FALSE(take(LinkKind::kConnect, unknown, stranger));
    EXPECT_FALSE(take(LinkKind::kAccept, unknown, stranger));
  }
  for (uint32_t i = 0; i < 2 * kLinkUnsettledMost; ++i)
    EXPECT_FALSE(take(LinkKind::kRefuse, unknown, from(0x7F030000u + i, 30000)));
  EXPECT_LE(LinkUnsettledCountForTest(), kLinkUnsettledMost);
  EXPECT_LE(vantor::LogCapture::count(capture.take(), "secure network:"), size_t(kLinkLogLinesPerWindow));
  EXPECT_TRUE(state_is(LinkState::kUp));
  // Past the time-out and the log's window: the strangers are gone, and the
  // lines left out are counted in one line.
  clock_for_test::now += std::max(kLinkSetUpTimeoutMs, kLinkLogWindowMs);
  EXPECT_FALSE(take(LinkKind::kConnect, unknown, from(0x7F020000u, 1000)));
  EXPECT_EQ(LinkUnsettledCountForTest(), 1u);
  const std::string lines = capture.take();
  EXPECT_EQ(vantor::LogCapture::count(lines, "more lines of link set-ups were left out"), 1u) << lines;
  EXPECT_TRUE(state_is(LinkState::kUp));
  LinkSetClockForTest(nullptr);
  LinkResetForTest();
  NetDll_XNetUnregisterKey(1, &live);
  NetDll_XNetUnregisterKey(1, &other);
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
