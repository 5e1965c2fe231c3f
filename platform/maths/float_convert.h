// A float or a double turned into a 32-bit integer the way the game
// converts: toward zero, saturating at the limits, a NaN giving the most
// negative value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vantor {

inline int32_t float_to_int32_saturating(float f) {
  if (std::isnan(f) || f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}

inline int32_t double_to_int32_saturating(double v) {
  if (std::isnan(v) || v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

}  // namespace vantor
