// Reads arbitrary bytes as a length-prefixed record list: every read must stay
// inside the buffer whatever the lengths say.
#include <cstddef>
#include <cstdint>

#include "platform/bytes/byte_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::ByteReader r(data, size);
  while (r.ok() && !r.at_end()) {
    uint32_t n = r.u16be();
    auto body = r.take(n);
    if (!body.empty()) {
      vantor::ByteReader inner(body);
      (void)inner.u32le();
      (void)inner.f32be();
    }
  }
  return 0;
}
