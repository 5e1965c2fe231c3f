/*
 * Computes a basis, a bounded random integer and two scalar curves. Nothing is stored here; the
 * one lasting effect is that a random draw advances the caller's generator.
 */
#include "game/game_helpers.h"

#include <cmath>

#include "entities/vec4_normalize.h"
#include "game/play_constants.h"

namespace vantor {

namespace pc = play_constants;

namespace {
void set_row(Mat44* m, int row, const Vec4& v) {
  m->m[row][0] = v.x;
  m->m[row][1] = v.y;
  m->m[row][2] = v.z;
  m->m[row][3] = v.w;
}
}  // namespace

// Forward keeps its direction and up gives way. With forward (0,0,1) and up (0,1,1), d is 1, the
// up axis becomes (0,1,0) and right is (1,0,0). Up must not be parallel to forward, or nothing is
// left to normalise.
void matrix_from_forward_up(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up) {
  Vec4 f;
  vec4_normalize_to(&f, forward);
  const Vec4& u = *up;
  const float d = u.x * f.x + u.y * f.y + u.z * f.z + u.w * f.w;
  const Vec4 u_perp{u.x - d * f.x, u.y - d * f.y, u.z - d * f.z, u.w - d * f.w};
  Vec4 up_axis;
  vec4_normalize_to(&up_axis, &u_perp);
  // Each component: the first product exact, the second rounded first.
  const Vec4& a = up_axis;
  const Vec4 r_raw{std::fma(a.y, f.z, -(a.z * f.y)), std::fma(a.z, f.x, -(a.x * f.z)),
                   std::fma(a.x, f.y, -(a.y * f.x)), 0.0f};
  Vec4 right;
  vec4_normalize_to(&right, &r_raw);
  set_row(out, 0, right);
  set_row(out, 1, up_axis);
  set_row(out, 2, f);
  set_row(out, 3, *position);
}

int32_t random_int_range(RandomMt19937* generator, int32_t min, int32_t max) {
  if (min == max) return min;
  const uint32_t r = mt19937_next(generator);
  // Unsigned arithmetic keeps a span wider than int32_t from overflowing. For min 5 and max 8, n
  // is 3, and a draw of 10 gives 5 + 1 = 6.
  const uint32_t n = uint32_t(max) - uint32_t(min);
  return int32_t(uint32_t(min) + r % n);
}

float ease_in_out_cubic(float elapsed, float start, float change, float duration) {
  // t reaches 1 at duration times kEaseHalf, where the second cubic takes over. The duration must
  // not be zero, and elapsed is not clamped.
  const float t = elapsed / (duration * pc::kEaseHalf);
  float s;
  if (t < 1.0f) {
    s = t * t * t;
  } else {
    const float k = t - pc::kEaseOffset;
    s = std::fma(k * k, k, pc::kEaseOffset);
  }
  return std::fma(s * change, pc::kEaseHalf, start);
}

float reciprocal_scale(float x) {
  const float q = pc::kReciprocalA / x;
  return q * pc::kReciprocalB;
}

}  // namespace vantor
