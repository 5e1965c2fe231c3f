/*
 * Turns a point's four-component distance from the record into a term m, lifts it to the floor,
 * then blends between 1 and that fade by the time term j.
 */
#include "platform/maths/falloff_record.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

// The two bounds every term is held between.
constexpr float kFalloffLow = 0.0f;
constexpr float kFalloffHigh = 1.0f;

float clamp_term(float v) { return std::min(std::max(v, kFalloffLow), kFalloffHigh); }

}  // namespace

float falloff_factor(const FalloffRecord* r, const Vec4* p) {
  const float dx = p->x - r->position[0], dy = p->y - r->position[1], dz = p->z - r->position[2],
              dw = p->w - r->position[3];
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  const float t = (r->radius - d) / r->width;
  const float e = r->distance_exponent;
  float m = 1.0f;
  switch (r->mode) {
    case 0: m = std::pow(clamp_term(t), e); break;
    case 1: m = 1.0f - std::pow(clamp_term(t), e); break;
    case 2:
    // Symmetric about the radius, where t is 0; the explicit zero also holds for an exponent of 0,
    // when pow would give 1.
    case 3: m = t == 0.0f ? kFalloffLow : std::pow(std::min(std::fabs(t), kFalloffHigh), e); break;
    default: break;
  }
  float j = 1.0f;
  if (r->time_exponent > 0.0f) {
    const float progress = r->duration != 0.0f ? r->clock / r->duration : kFalloffHigh;
    const float q = clamp_term(std::pow(clamp_term(progress), r->time_exponent));
    // Mode 3 brings the fade in as the clock runs; the others let it go.
    j = r->mode == 3 ? q : 1.0f - q;
  }
  const float faded = std::fma(1.0f - r->floor, m, r->floor);
  // With floor 0.2, m 0.5 and j 0.5, faded is 0.6 and the result 0.8.
  return std::fma(faded - 1.0f, j, 1.0f);
}

}  // namespace vantor
