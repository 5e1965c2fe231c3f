/*
 * Each curve turns t into a fraction of d, or of half of it, shapes that with a polynomial and
 * scales it by c from b in a fused multiply-add. The functions keep no state. None clamps t, so
 * values outside 0..d extrapolate, and d must not be zero.
 */
#include "ui/animation/easing.h"

#include <cmath>

#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

float ease_in_quad(float t, float b, float c, float d) {
  const float u = t / d;
  return std::fma(c, u * u, b);
}

float ease_in_cubic(float t, float b, float c, float d) {
  const float u = t / d;
  return std::fma(c, u * u * u, b);
}

float ease_in_out_quad(float t, float b, float c, float d) {
  const float h = t / (uc::kHalfFactor * d);
  const float half_change = uc::kHalfFactor * c;
  if (h < 1.0f) return std::fma(half_change, h * h, b);
  const float v = h - 1.0f;
  return std::fma(-half_change, std::fma(v, v - uc::kEaseTwo, -1.0f), b);
}

float ease_out_cubic(float t, float b, float c, float d) {
  // u runs from -1 to 0: half way it is -0.5, and 1 - 0.125 gives 0.875 of the change.
  const float u = t / d - 1.0f;
  return std::fma(c, std::fma(u * u, u, 1.0f), b);
}

float ease_in_back(float t, float b, float c, float d) {
  const float u = t / d;
  // The two constants must differ by exactly 1, or u = 1 would not give b + c.
  return std::fma(c, u * u * std::fma(uc::kBackOvershootPlusOne, u, -uc::kBackOvershoot), b);
}

float ease_out_back(float t, float b, float c, float d) {
  const float u = t / d - 1.0f;
  const float lean = std::fma(uc::kBackOvershootPlusOne, u, uc::kBackOvershoot);
  return std::fma(c, std::fma(u * u, lean, 1.0f), b);
}

float ease_in_out_back(float t, float b, float c, float d) {
  const float h = t / (d * uc::kHalfFactor);
  const float half_change = c * uc::kHalfFactor;
  if (h < 1.0f) {
    const float lean = std::fma(uc::kInOutOvershootPlusOne, h, -uc::kInOutOvershoot);
    return std::fma(half_change, h * h * lean, b);
  }
  // v runs from -1 to 0 in this half. At h = 1 both branches give half the change, so the curve
  // does not jump where they meet.
  const float v = h - uc::kEaseTwo;
  const float lean = std::fma(uc::kInOutOvershootPlusOne, v, uc::kInOutOvershoot);
  return std::fma(half_change, std::fma(v * v, lean, uc::kEaseTwo), b);
}

}  // namespace vantor
