#include "platform/maths/number_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vantor {
namespace {

TEST(NumberHelpers, LerpU64ClampsTruncatesAndWraps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    uint64_t a, b;
    double t;
    uint64_t want;
  } cases[] = {
      {100, 200, 0.5, 150},
      {100, 200, 1.0, 200},
      {100, 200, 7.0, 200},
      {100, 200, -0.1, 100},
      {100, 200, nan, 200},
      {0, 1000, 0.999, 999},  // truncated, not rounded
      {42, 42, 0.3, 42},
      // Three quarters of the whole range is past the largest signed step.
      {0, UINT64_MAX, 0.75, 9223372036854775807ull},
      {5, UINT64_MAX, 0.25, 5 + 4611686018427387904ull},
      // a above b: the difference wraps and the result is clamped to b.
      {200, 100, 0.5, 100},
      {200, 100, 0.0, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(lerp_u64(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
}

TEST(NumberHelpers, DecimalMagnitudeAtPowersOfTen) {
  EXPECT_EQ(u64_decimal_magnitude(0), 0u);
  EXPECT_EQ(u64_decimal_magnitude(9), 0u);
  uint64_t p = 1;
  for (uint32_t k = 1; k <= 19; ++k) {
    p *= 10;
    EXPECT_EQ(u64_decimal_magnitude(p - 1), k - 1) << k;
    EXPECT_EQ(u64_decimal_magnitude(p), k) << k;
  }
  EXPECT_EQ(u64_decimal_magnitude(UINT64_MAX), 19u);
}

TEST(NumberHelpers, HighHalfKeepsTheSign) {
  EXPECT_EQ(high_half_s16(0x8000FFFFu), -32768);
  EXPECT_EQ(high_half_s16(0x80000000u), -32768);
  EXPECT_EQ(high_half_s16(0x7FFF0000u), 32767);
  EXPECT_EQ(high_half_s16(0xFFFF1234u), -1);
  EXPECT_EQ(high_half_s16(0x0001FFFFu), 1);
}

constexpr uint64_t bit(int g) { return uint64_t(1) << (63 - g); }

TEST(NumberHelpers, GroupMasksAtTheWordsEdges) {
  struct Case {
    uint32_t start, count;
    uint64_t want;
  } cases[] = {
      {0, 4, bit(0)},
      {0, 5, bit(0) | bit(1)},
      {3, 2, bit(0) | bit(1)},  // units 3 and 4 straddle two groups
      {4, 8, bit(1) | bit(2)},
      {252, 4, bit(63)},
      {250, 6, bit(62) | bit(63)},
      {0, 256, ~uint64_t(0)},
      {0, 1000, ~uint64_t(0)},  // longer runs stop at the last group
      {256, 4, 0},
      {300, 4, 0},
      {4, 0, ~uint64_t(0) >> 1},  // a count of 0 runs to the last group
  };
  for (const Case& c : cases) EXPECT_EQ(group_mask(c.start, c.count), c.want) << c.start << " " << c.count;

  uint64_t word = 0;
  group_mask_set(&word, 0, 4);
  group_mask_set(&word, 252, 4);
  EXPECT_EQ(word, bit(0) | bit(63));
  group_mask_clear(&word, 0, 8);
  EXPECT_EQ(word, bit(63));
  group_mask_clear(&word, 256, 4);  // past the word: nothing
  EXPECT_EQ(word, bit(63));
}

}  // namespace
}  // namespace vantor
