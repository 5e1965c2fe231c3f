// Arbitrary bytes as a received datagram: the packet reader refuses what
// does not parse; a packet of sendable messages it takes is written again
// and read back to as many messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/p2p/conn_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size > 4096) return 0;
  // An exact copy, so a read past the datagram is caught.
  std::vector<uint8_t> datagram(data, data + size);
  NetPacket packet;
  // An empty packet is never sent (its header alone is shorter than a
  // datagram the reader takes).
  if (!packet.Parse(datagram.data(), uint32_t(datagram.size())) || packet.IsEmpty()) return 0;
  // A received connect reply keeps its token as bytes for the check and is
  // never sent on; only packets of sendable messages are written again.
  for (auto* m = packet.messages.first; m; m = m->next)
    if (m->value->GetSize() == 0) return 0;
  std::vector<uint8_t> again(8192);
  const uint32_t n = packet.Write(again.data(), uint32_t(again.size()));
  if (n == 0) return 0;
  NetPacket back;
  if (!back.Parse(again.data(), n)) std::abort();
  if (back.messages.count != packet.messages.count || back.connection_id != packet.connection_id) std::abort();
  return 0;
}
