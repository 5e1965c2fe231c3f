// Arbitrary bytes as a peer address's wire form and as bits of a stream:
// short input is refused, a whole form is read and written back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/core/bit_set.h"
#include "net/core/net_address.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size > 4096) return 0;
  NetRef<NetPeerAddress> local = net_make<NetPeerAddress>(XnAddr{}, uint16_t(1000));
  NetPeerAddress p;
  if (peer_address_from_wire(&p, local, data, uint32_t(size))) {
    uint8_t again[kPeerWireSize];
    if (!peer_address_write(&p, again, sizeof again) || std::memcmp(again, data, kPeerWireSize) != 0) std::abort();
  }
  NetRef<NetBitSet> bits = net_make<NetBitSet>(data, uint32_t(size * 8), uint8_t(1));
  NetPeerAddress q;
  (void)peer_address_read_bits(&q, local, bits);
  return 0;
}
