#include "game/world/effect_emitters.h"

#include <cmath>
#include <limits>

#include "game/flow/constants.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"

namespace vantor {

namespace fc = flow_constants;

float global_time = fc::kEffectTimeStart;

namespace {
// Toward zero to 32 bits, saturating; NaN gives the lowest value.
int32_t saturate_int32(float f) {
  if (std::isnan(f) || f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}
}  // namespace

void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) {
  const float s = fc::kFullTurn * fc::kLightSpacing;
  float weight[6];
  float total = 0.0f;
  for (int i = 0; i < 6; ++i) {
    const float t = global_time;
    float base;
    if (i == 0) base = t + s * 0.0f;
    else if (i == 1) base = t + s;
    else base = t + s * fc::kLightMultipliers[i - 2];
    const float angle = base + phase;
    const double sine = std::sin(double(angle));
    const double cosine = std::cos(double(angle));
    const float x = float(double(fc::kFieldRadius) * cosine);
    const float y = float(double(fc::kFieldRadius) * (sine + 1.0));
    const float dx = point->x - x, dy = point->y - y, dw = point->w - 1.0f;
    const float d2 = dx * dx + dy * dy + point->z * point->z + dw * dw;
    weight[i] = 1.0f / d2;
    total += weight[i];
  }
  const float inverse = 1.0f / total;
  Vec4 c;
  for (int i = 0; i < 6; ++i) {
    const float n = weight[i] * inverse;
    c.x += n * fc::kPaletteRed[i];
    c.y += n * fc::kPaletteGreen[i];
    c.z += n * fc::kPaletteBlue[i];
    c.w += n;
  }
  if (clamp && (c.x > 1.0f || c.y > 1.0f || c.z > 1.0f)) {
    Vec4 v{c.x, c.y, c.z, 0.0f};
    vec4_normalize(&v);
    c.x = v.x, c.y = v.y, c.z = v.z;
  }
  if (!(saturation == 1.0f)) colour_saturation_apply(&c, saturation);
  *out = c;
}

void colour_saturation_apply(Vec4* c, float saturation) {
  const float* w = fc::kLuminanceWeights;
  float l = std::fma(c->x * c->x, w[0], c->z * c->z * w[1]);
  l = std::fma(c->y * c->y, w[2], l);
  l = std::sqrt(l);
  c->x = std::fma(c->x - l, saturation, l);
  c->y = std::fma(c->y - l, saturation, l);
  c->z = std::fma(c->z - l, saturation, l);
}

void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) {
  if (particles_suppressed()) return;
  const int32_t n = saturate_int32(float(count) * particle_emit_scale_get());
  if (n < 12) return;
  const float r = fc::kBallRadiusFactor * speed;
  for (int32_t volley = 0; volley < n / 12; ++volley) {
    Vec4 v;
    random_vector_in_sphere(&v, &game_random(), r);
    const Vec4 axes[6] = {{v.x, v.y, v.z, 0.0f}, {v.y, v.x, v.z, 0.0f}, {v.x, v.z, v.y, 0.0f},
                          {v.y, v.z, v.x, 0.0f}, {v.z, v.x, v.y, 0.0f}, {v.z, v.y, v.x, 0.0f}};
    for (const Vec4& a : axes) effect_request_post(position, &a, colour);
    for (const Vec4& a : axes) {
      const Vec4 negated{-a.x, -a.y, -a.z, 0.0f};
      effect_request_post(position, &negated, colour);
    }
  }
}

void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                             float scale) {
  if (particles_suppressed()) return;
  const int32_t n = saturate_int32(float(count) * particle_emit_scale_get());
  for (int32_t i = 0; i < n; ++i) {
    Vec4 v;
    random_vector_in_sphere(&v, &game_random(), fc::kTwoColourBurstSpeed * scale);
    v.w = 0.0f;
    effect_request_post(position, &v, (i & 1) ? colour_b : colour_a);
  }
}

int32_t BurstKindEffect::play(const Vec4* point) const {
  const Vec4 c{colour[0], colour[1], colour[2], colour[3]};
  effect_burst_emit_coloured(point, speed, count, &c);
  return 1;
}

int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) {
  return object != nullptr ? object->play(point) : 0;
}

}  // namespace vantor
