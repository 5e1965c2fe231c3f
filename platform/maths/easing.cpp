/*
 * Scales elapsed by duration, picks one of two cubics at t = 1, then maps the result onto start
 * and change; elapsed is not clamped.
 */
#include "platform/maths/easing.h"

#include <cmath>

#include "platform/maths/maths_constants.h"

namespace vantor {

namespace mc = maths_constants;

float ease_in_out_cubic(float elapsed, float start, float change, float duration) {
  const float t = elapsed / (duration * mc::kEaseHalf);
  float s;
  if (t < 1.0f) {
    s = t * t * t;
  } else {
    const float k = t - mc::kEaseOffset;
    s = std::fma(k * k, k, mc::kEaseOffset);
  }
  return std::fma(s * change, mc::kEaseHalf, start);
}

}  // namespace vantor
