#include "platform/maths/float_convert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace vantor {
namespace {

// The shapes the conversion had in the files that now share it: NaN checked
// first or together with the low end, the high end written as 2^31 or as
// 2^31 - 1 (the same single), the low end tested with < or <=.
int32_t nan_first_form(float f) {
  if (std::isnan(f)) return INT32_MIN;
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return int32_t(f);
}
int32_t low_end_first_form(float f) {
  if (std::isnan(f) || f < -2147483648.0f) return INT32_MIN;
  if (f >= 2147483647.0f) return INT32_MAX;
  return int32_t(f);
}

TEST(FloatConvert, SaturatingMatchesEveryFormerShape) {
  std::vector<float> cases = {0.0f, -0.0f, 0.5f, -0.5f, 2.9f, -2.9f, 2147483520.0f, -2147483520.0f,
                              2147483648.0f, -2147483648.0f, 3e9f, -3e9f, std::nanf(""), -std::nanf(""),
                              INFINITY, -INFINITY, 1e-40f, -1e-40f};
  std::mt19937 g(23);
  for (int i = 0; i < 100000; ++i) cases.push_back(std::bit_cast<float>(uint32_t(g())));
  std::uniform_real_distribution<float> near(-3e9f, 3e9f);
  for (int i = 0; i < 100000; ++i) cases.push_back(near(g));
  for (const float f : cases) {
    const int32_t got = float_to_int32_saturating(f);
    EXPECT_EQ(got, nan_first_form(f)) << f;
    EXPECT_EQ(got, low_end_first_form(f)) << f;
  }
}

// The double's former shapes: NaN first, the ends written as 2^31 - 1 and
// -2^31 (or as the int limits) with <= or <.
int32_t double_nan_first_form(double v) {
  if (std::isnan(v)) return INT32_MIN;
  if (v >= double(INT32_MAX)) return INT32_MAX;
  if (v <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(v);
}
int32_t double_low_end_first_form(double v) {
  if (std::isnan(v) || v < -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

TEST(FloatConvert, DoubleSaturatingMatchesEveryFormerShape) {
  std::vector<double> cases = {0.0, -0.0, 2.7, -2.7, 2147483646.5, 2147483647.0, 2147483647.5, 2147483648.0,
                               -2147483648.0, -2147483648.5, -2147483649.0, 3e9, -3e9, std::nan(""), INFINITY,
                               -INFINITY};
  std::mt19937_64 g(23);
  for (int i = 0; i < 100000; ++i) cases.push_back(std::bit_cast<double>(uint64_t(g())));
  std::uniform_real_distribution<double> near(-3e9, 3e9);
  for (int i = 0; i < 100000; ++i) cases.push_back(near(g));
  for (const double v : cases) {
    const int32_t got = double_to_int32_saturating(v);
    EXPECT_EQ(got, double_nan_first_form(v)) << v;
    EXPECT_EQ(got, double_low_end_first_form(v)) << v;
  }
}

}  // namespace
}  // namespace vantor
