/*
 * Scrambles bytes with a running key and adapts the program's CRC-32 to the data code's
 * conventions.
 */
#include "data/formats/data_helpers.h"

#include "core/objects/hashes.h"
#include "data/constants.h"


namespace vantor {

namespace dc = data_constants;

void byte_unscramble(uint8_t* destination, const uint8_t* source, int64_t length) {
  if (length <= 0) return;
  uint8_t key = dc::kScrambleKey;
  // The last source byte is not read: a length of 5 decodes four bytes and writes the NUL at index
  // 4.
  for (int64_t i = 0; i + 1 < length; ++i) {
    const uint8_t x = uint8_t(source[i] ^ dc::kScrambleMask);
    const uint8_t plain = uint8_t(key - x);
    destination[i] = plain;
    // The key follows the plain byte and the low 8 bits of the index, so both directions must step
    // it identically.
    key = uint8_t(key + plain - uint8_t(i));
  }
  destination[length - 1] = 0;
}

void byte_scramble(uint8_t* buffer, int64_t length) {
  uint8_t key = dc::kScrambleKey;
  for (int64_t i = 0; i < length; ++i) {
    // Kept because the buffer is overwritten before the key step needs it.
    const uint8_t plain = buffer[i];
    buffer[i] = uint8_t(uint8_t(key - plain) ^ dc::kScrambleMask);
    key = uint8_t(key + plain - uint8_t(i));
  }
}

// A raw CRC state (no inversion) continued with the one CRC-32 of the
// program, which inverts in and out.
uint32_t data_crc32_update(uint32_t crc, const void* data, int64_t length) {
  if (length <= 0) return crc;
  // The two inversions cancel those inside crc32_update, so raw states can be chained across
  // calls.
  return ~crc32_update(~crc, data, size_t(length));
}

uint32_t data_crc32_compute(const void* data, int64_t length) {
  if (length <= 0) return 0;
  return crc32_update(0, data, size_t(length));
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
