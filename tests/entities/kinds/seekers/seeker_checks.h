// What the seeker tests check their kinds' vectors with.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "entities/kinds/seekers/constants.h"
#include "platform/maths/vector_math.h"

namespace vantor::test {

inline void expect_vec(const Vec4& got, const Vec4& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
  EXPECT_NEAR(got.w, want.w, tolerance);
}

// A 32-bit draw of the generator as the kinds read it, a fraction in [0, 1).
inline float unit(uint32_t w) { return float(w) * seeker_constants::kUnit; }

// v turned by the angle about the flat field's normal, as the field's
// rotation turns it.
inline Vec4 turned(const Vec4& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z, v.w};
}

}  // namespace vantor::test
