#include "platform/maths/easing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace vantor {
namespace {

// The sums after a product are single roundings: these points of a curve
// from 0.1 by 0.7 over 3 differ in the last bit from plainly rounded steps.
TEST(EaseInOutCubic, KeepsTheFusedRoundingInBothHalves) {
  struct Row {
    float t;
    uint32_t bits;
  };
  const Row rows[] = {
      {0.282f, 0x3dd1901bu},
      {2.1f, 0x3f397248u},
  };
  for (const Row& r : rows)
    EXPECT_EQ(std::bit_cast<uint32_t>(ease_in_out_cubic(r.t, 0.1f, 0.7f, 3.0f)), r.bits) << "t " << r.t;
  EXPECT_EQ(ease_in_out_cubic(0.0f, 0.1f, 0.7f, 3.0f), 0.1f);
  EXPECT_FLOAT_EQ(ease_in_out_cubic(3.0f, 0.1f, 0.7f, 3.0f), 0.8f);
  // Half-way is start plus half the change, and the curve is symmetric.
  EXPECT_EQ(ease_in_out_cubic(1.5f, 0.0f, 1.0f, 3.0f), 0.5f);
  for (float t : {0.3f, 0.9f, 1.2f})
    EXPECT_NEAR(ease_in_out_cubic(t, 0, 1, 3) + ease_in_out_cubic(3 - t, 0, 1, 3), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace vantor
