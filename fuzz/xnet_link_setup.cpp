// Arbitrary datagrams from arbitrary loopback sources on a secure socket
// whose link table already holds a live link under a registered key: the
// first four bytes pick the source (the address's last two bytes and the
// port), the rest is the datagram. The live link never reads as refused
// and never changes its key, a "no link" from its peer only sets it up
// again, and the peers' set-ups that never come up stay within the
// table's bound. Whatever comes from another port of the live link's
// address leaves it up.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kiln/kernel/xnet.h"
#include "kiln/kernel/xnet_link.h"

namespace {

using namespace kiln::kernel;

constexpr uint32_t kPeer = 0x7F000002u;
const XNKID kLive{{0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7}};

sockaddr_in source(uint32_t host_order, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(host_order);
  a.sin_port = htons(port);
  return a;
}

// The live link set up as its peer sets it up: a connect naming the key.
void set_up_live() {
  LinkMessage m;
  m.kind = LinkKind::kConnect;
  m.key_id = kLive;
  uint8_t bytes[kLinkKeyMessageSize];
  const size_t n = LinkWriteMessage(m, bytes);
  LinkMessage out;
  (void)LinkTakeDatagram(-1, bytes, n, source(kPeer, 1000), &out);
}

bool ready() {
  const XNKEY key{};
  NetDll_XNetRegisterKey(1, &kLive, &key);
  set_up_live();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = ready();
  (void)once;
  if (size < 4 || size > 4096) return 0;
  const uint32_t address = 0x7F000000u | (uint32_t(data[0]) << 8) | data[1];
  const uint16_t port = uint16_t((data[2] << 8) | data[3]);
  LinkState before = LinkState::kRefused;
  if (!LinkStateOf(htonl(kPeer), &before)) std::abort();
  LinkMessage m;
  (void)LinkTakeDatagram(-1, data + 4, size - 4, source(address, port), &m);
  LinkState state = LinkState::kRefused;
  XNKID kid{};
  if (!LinkStateOf(htonl(kPeer), &state) || !LinkKeyOf(htonl(kPeer), &kid)) std::abort();
  if (std::memcmp(kid.ab, kLive.ab, sizeof kid.ab) != 0 || state == LinkState::kRefused) std::abort();
  if (before == LinkState::kUp && port != 1000 && state != LinkState::kUp) std::abort();
  if (state == LinkState::kPending) set_up_live();
  if (LinkUnsettledCountForTest() > kLinkUnsettledMost) std::abort();
  return 0;
}
