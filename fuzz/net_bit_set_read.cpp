// Arbitrary bytes adopted as a bit stream of an arbitrary bit length: the
// readers stay inside the stream and report what they cannot read.
#include <cstddef>
#include <cstdint>

#include "net/core/bit_set.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size < 3 || size > 65536) return 0;
  const uint32_t bits = (uint32_t(data[0]) | uint32_t(data[1]) << 8) % uint32_t((size - 2) * 8 + 1);
  NetBitSet s(data + 2, bits, 1);
  for (uint32_t step = 0; step < 512 && !s.read_failed; ++step) {
    uint32_t v = 0;
    uint8_t flag = 0, out[8];
    switch ((data[step % size] + step) % 5) {
      case 0: bitset_read_u32(&s, &v); break;
      case 1: bitset_read_bool(&s, &flag); break;
      case 2: bitset_read_ranged(&s, &v, data[step % size], 1000, uint8_t(step & 1)); break;
      case 3: bitset_read_bits(&s, out, (step * 7) % 65); break;
      default: bitset_check_tag(&s, step % 32); break;
    }
  }
  NetBitSet copy(0, s.tagged);
  bitset_append_stream(&copy, &s);
  return 0;
}
