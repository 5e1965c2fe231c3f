#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/maths/unit_angle.h"

namespace vantor {
namespace {

// The compile-time quotient is bit-for-bit the single-precision division
// done at run time.
TEST(UnitAngle, ReciprocalIsTheSinglePrecisionQuotient) {
  volatile float constant = unit_angle_constant;
  EXPECT_EQ(std::bit_cast<uint32_t>(unit_angle_reciprocal), std::bit_cast<uint32_t>(1.0f / constant));
  for (float dividend : {1.0f, 0.5f, 3.0f, 100.0f, -2.5f}) {
    volatile float d = dividend;
    EXPECT_EQ(std::bit_cast<uint32_t>(unit_reciprocal(dividend)), std::bit_cast<uint32_t>(d / constant))
        << dividend;
  }
  static_assert(unit_angle_constant == 2.0f * 3.14159265358979323846f);
}

}  // namespace
}  // namespace vantor
