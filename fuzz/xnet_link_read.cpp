// Arbitrary bytes as a datagram on a secure socket: a set-up message is
// written back byte for byte, data keeps every byte after its kind, and
// anything else is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kiln/kernel/xnet_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiln::kernel;
  if (size > 4096) return 0;
  LinkMessage m;
  if (!LinkReadMessage(data, size, &m)) return 0;
  if (m.kind == LinkKind::kData) {
    if (m.payload != data + kLinkHeaderSize || m.payload_size != size - kLinkHeaderSize) std::abort();
    return 0;
  }
  uint8_t again[kLinkKeyMessageSize];
  const size_t n = LinkWriteMessage(m, again);
  if (n != size || std::memcmp(again, data, n) != 0) std::abort();
  return 0;
}
