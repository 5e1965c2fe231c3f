// The 64-byte lines from an address on, for reading them ahead.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// at(p + 64 * k) for each k below the count of lines the bytes reach, k
// rising: eight a step, then the rest, so the count is kept once per eight
// lines. In line with its action: an action of prefetches alone counts as
// pure to the compiler, which would drop a call of it.
template <class At>
[[gnu::always_inline]] inline void lines_each(const uint8_t* p, size_t bytes, At&& at) {
  size_t lines = (bytes + 63) >> 6;
  for (; lines >= 8; lines -= 8, p += 512) {
    at(p);
    at(p + 64);
    at(p + 128);
    at(p + 192);
    at(p + 256);
    at(p + 320);
    at(p + 384);
    at(p + 448);
  }
  if (lines >= 4) {
    at(p);
    at(p + 64);
    at(p + 128);
    at(p + 192);
    lines -= 4;
    p += 256;
  }
  if (lines >= 2) {
    at(p);
    at(p + 64);
    lines -= 2;
    p += 128;
  }
  if (lines != 0) at(p);
}

}  // namespace vantor
