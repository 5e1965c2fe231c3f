#pragma once

#include <xmmintrin.h>

#include "platform/maths/vector_math.h"
#include "platform/system/layer_constants.h"

namespace vantor {

// The squared distance from `from` (four lanes) to the four floats at `to`:
// the differences and squares side by side, the squares summed x, y, z, w
// in that order, as the plain dx * dx + dy * dy + dz * dz + dw * dw.
[[gnu::always_inline]] inline float distance_squared_ordered(__m128 from, const float* to) {
  const __m128 d = _mm_sub_ps(_mm_loadu_ps(to), from);
  const __m128 q = _mm_mul_ps(d, d);
  __m128 sum = _mm_add_ss(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 1, 1)));
  sum = _mm_add_ss(sum, _mm_movehl_ps(q, q));
  sum = _mm_add_ss(sum, _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3)));
  return _mm_cvtss_f32(sum);
}

// vec4_normalize(v) for a caller already holding the sum of v's squares as
// vec4_normalize makes it (a search's distance). A sum of squares is never
// negative, so the root needs no library call for one; the sum is spread
// over the lanes because a lone lane would be built through memory.
[[gnu::always_inline]] inline float vec4_normalize_squared(Vec4* v, float squared) {
  const float len = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ps1(squared)));
  if (len > kNormalizeEpsilon) {
    const float inv = 1.0f / len;
    v->x *= inv; v->y *= inv; v->z *= inv; v->w *= inv;
  }
  return len;
}

}  // namespace vantor
