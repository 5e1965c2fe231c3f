// Arbitrary bytes read as a typed byte buffer, tagged and untagged: every
// reader stays inside the buffer whatever the bytes say.
#include <cstddef>
#include <cstdint>

#include "core/network/net_memory.h"
#include "net/core/byte_buffer.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size < 1 || size > 65536) return 0;
  for (uint8_t tagged = 0; tagged < 2; ++tagged) {
    NetByteBuffer b(data + 1, uint32_t(size - 1), tagged);
    for (uint32_t step = 0; step < 256 && bytebuffer_remaining(&b) > 0; ++step) {
      const uint8_t pick = data[(step + data[0]) % size] % 12;
      uint8_t u8;
      uint16_t u16;
      int32_t i32;
      uint32_t u32, size_in = 16;
      int64_t i64;
      uint64_t u64;
      char text[24];
      uint8_t blob[16];
      void* block = nullptr;
      bool ok = false;
      switch (pick) {
        case 0: ok = bytebuffer_read_bool(&b, &u8); break;
        case 1: ok = bytebuffer_read_u8(&b, &u8); break;
        case 2: ok = bytebuffer_read_u16(&b, &u16); break;
        case 3: ok = bytebuffer_read_i32(&b, &i32); break;
        case 4: ok = bytebuffer_read_u32(&b, &u32); break;
        case 5: ok = bytebuffer_read_i64(&b, &i64); break;
        case 6: ok = bytebuffer_read_u64(&b, &u64); break;
        case 7: ok = bytebuffer_read_string(&b, text, sizeof text); break;
        case 8: ok = bytebuffer_read_blob(&b, blob, &size_in); break;
        case 9:
          ok = bytebuffer_read_blob_alloc(&b, &block, &u32);
          net_free(block);
          break;
        case 10: ok = bytebuffer_read_raw64(&b, &u64); break;
        default: ok = bytebuffer_check_tag(&b, data[0]); break;
      }
      if (!ok && pick % 3 == 0) break;
    }
  }
  return 0;
}
