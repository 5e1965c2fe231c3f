#include "ui/animation/easing.h"

#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

float ease_in_out_cubic(float t, float b, float c, float d) {
  const float h = uc::kHalfFactor;
  const float u = t / (d * h);
  if (u < 1.0f) return c * h * u * u * u + b;
  const float v = u - uc::kEaseTwo;
  return c * h * (v * v * v + uc::kEaseTwo) + b;
}

}  // namespace vantor
