/*
 * Stateless integer and bit arithmetic that settles out-of-range cases before a shift or cast
 * could be undefined.
 */
#include "platform/maths/number_helpers.h"

#include <cstdint>
#include <limits>

namespace vantor {

uint64_t lerp_u64(uint64_t a, uint64_t b, double t) {
  if (!(t < 1.0)) return b;
  if (t < 0.0) return a;
  const double x = t * double(b - a);
  // Never negative here; past the largest signed value it saturates.
  const int64_t n = x >= 9223372036854775807.0 ? std::numeric_limits<int64_t>::max() : int64_t(x);
  const uint64_t r = a + uint64_t(n);
  // Differences above 2^53 may round up as a double, so the sum can pass b.
  return r > b ? b : r;
}

uint32_t u64_decimal_magnitude(uint64_t v) {
  uint64_t power = 10000000000000000000ull;
  for (uint32_t k = 19; k >= 1; --k, power /= 10)
    if (v >= power) return k;
  return 0;
}

int32_t high_half_s16(uint32_t x) { return int32_t(x) >> 16; }

uint64_t group_mask(uint32_t start, uint32_t count) {
  const uint32_t first = start / 4;
  const uint32_t last = (start + count - 1) / 4;
  uint32_t run = (last - first) % 128;
  if (run > 63) run = 63;
  // The signed shift copies the top bit, leaving run + 1 leading ones. Units 5 to 12 span groups 1
  // to 3: run 2 gives three ones, moved down by 1 to 0x7000000000000000.
  const uint64_t mask = uint64_t(std::numeric_limits<int64_t>::min() >> run);
  const uint32_t position = first % 128;
  return position >= 64 ? 0 : mask >> position;
}

void group_mask_clear(uint64_t* word, uint32_t start, uint32_t count) { *word &= ~group_mask(start, count); }
void group_mask_set(uint64_t* word, uint32_t start, uint32_t count) { *word |= group_mask(start, count); }

int32_t float_to_s32_saturate(double v) {
  // Negated so that NaN, which fails every comparison, leaves here before the cast.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

}  // namespace vantor
