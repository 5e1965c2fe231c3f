#include "data/data_helpers.h"

#include "core/hashes.h"
#include "data/constants.h"

#include <cstring>
#include <utility>

namespace vantor {

namespace dc = data_constants;

void byte_unscramble(uint8_t* destination, const uint8_t* source, int64_t length) {
  if (length <= 0) return;
  uint8_t key = dc::kScrambleKey;
  for (int64_t i = 0; i + 1 < length; ++i) {
    const uint8_t x = uint8_t(source[i] ^ dc::kScrambleMask);
    const uint8_t plain = uint8_t(key - x);
    destination[i] = plain;
    key = uint8_t(key + plain - uint8_t(i));
  }
  destination[length - 1] = 0;
}

void byte_scramble(uint8_t* buffer, int64_t length) {
  uint8_t key = dc::kScrambleKey;
  for (int64_t i = 0; i < length; ++i) {
    const uint8_t plain = buffer[i];
    buffer[i] = uint8_t(uint8_t(key - plain) ^ dc::kScrambleMask);
    key = uint8_t(key + plain - uint8_t(i));
  }
}

namespace {

// The program has one CRC-32 (core's, which inverts in and out). A raw CRC
// state c is continued by prefixing four bytes that drive the CRC from its
// initial state to c; finding them inverts the linear four-byte step.
uint32_t crc_step4(uint32_t x) {  // state after four bytes, from state 0, input word x
  uint8_t b[4] = {uint8_t(x ^ 0xFF), uint8_t((x >> 8) ^ 0xFF), uint8_t((x >> 16) ^ 0xFF),
                  uint8_t((x >> 24) ^ 0xFF)};
  return ~crc32_compute(b, 4);
}

struct Step4Inverse {
  uint32_t column[32];  // inverse applied to each unit vector
  Step4Inverse() {
    uint32_t rows[32], inv[32];
    for (int i = 0; i < 32; ++i) { rows[i] = crc_step4(1u << i); inv[i] = 1u << i; }
    for (int bit = 0; bit < 32; ++bit) {  // Gauss-Jordan over GF(2)
      int pivot = bit;
      while (pivot < 32 && !((rows[pivot] >> bit) & 1)) ++pivot;
      std::swap(rows[bit], rows[pivot]);
      std::swap(inv[bit], inv[pivot]);
      for (int r = 0; r < 32; ++r)
        if (r != bit && ((rows[r] >> bit) & 1)) { rows[r] ^= rows[bit]; inv[r] ^= inv[bit]; }
    }
    // rows are now unit vectors: step(inv[i]) = 1 << i.
    for (int i = 0; i < 32; ++i) column[i] = inv[i];
  }
  uint32_t apply(uint32_t y) const {
    uint32_t x = 0;
    for (int i = 0; i < 32; ++i)
      if ((y >> i) & 1) x ^= column[i];
    return x;
  }
};

}  // namespace

uint32_t data_crc32_update(uint32_t crc, const void* data, int64_t length) {
  if (length <= 0) return crc;
  static const Step4Inverse inverse;
  constexpr size_t kChunk = 4096;
  uint8_t buf[4 + kChunk];
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (length > 0) {
    const size_t n = length > int64_t(kChunk) ? kChunk : size_t(length);
    // Prefix word q with step(0xFFFFFFFF ^ q) == crc.
    const uint32_t q = inverse.apply(crc) ^ 0xFFFFFFFFu;
    buf[0] = uint8_t(q); buf[1] = uint8_t(q >> 8); buf[2] = uint8_t(q >> 16); buf[3] = uint8_t(q >> 24);
    std::memcpy(buf + 4, p, n);
    crc = ~crc32_compute(buf, uint32_t(4 + n));
    p += n;
    length -= int64_t(n);
  }
  return crc;
}

uint32_t data_crc32_compute(const void* data, int64_t length) {
  if (length <= 0) return 0;
  return ~data_crc32_update(0xFFFFFFFFu, data, length);
}

uint32_t storage_kind_for_member_kind(uint32_t member_kind) {
  if (member_kind == 4) return 1;
  if (member_kind == 5) return 2;
  return 0;
}

void word_clear(uint32_t* address) { *address = 0; }
void data_empty_op_a() {}
void data_empty_op_b() {}

}  // namespace vantor
