#pragma once

#include <emmintrin.h>

#include "platform/maths/vector_math.h"
#include "platform/system/layer_constants.h"

namespace vantor {

// The shape play_field_shape_register was last given, as
// play_field_shape_registered() answers it: read in line by the per-object
// frame build, which a call there made a leaf no longer.
extern ShapeVectorSource* g_play_field_shape;

// orientation_from_normal's steps, in line for the per-object frame build:
// direction, unit up (direction x normal), normal, then the position with w
// one.
[[gnu::always_inline]] inline void orientation_frame_from_normal(Mat44* out, const Vec4* position,
                                                                 const Vec4* direction, const Vec4* normal) {
  // Rows read and written whole: callers copy the matrix out straight away,
  // and a row read back from two half stores waits for both.
  const __m128 d = _mm_loadu_ps(&direction->x);
  const __m128 r = _mm_loadu_ps(&normal->x);
  const __m128 p = _mm_loadu_ps(&position->x);
  // The cross product lane by lane (x: d.y r.z - d.z r.y, ...), w zero: the
  // same products and differences worked with the lanes of d and r turned
  // once, (z, x, y) coming out, and then the lanes turned back.
  const __m128 d_yzx = _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 r_yzx = _mm_shuffle_ps(r, r, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 c = _mm_sub_ps(_mm_mul_ps(d, r_yzx), _mm_mul_ps(d_yzx, r));
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  __m128 up = _mm_and_ps(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 2, 1)), xyz);
  // vec4_normalize's steps: the squares summed x, y, z, w in that order,
  // in the first lane for the root. The w square is +0, which leaves the
  // sum as it is; and a sum of squares is never negative, so the root needs
  // no library call for one.
  const __m128 sq = _mm_mul_ps(up, up);
  const __m128 sum = _mm_add_ss(_mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1)), _mm_movehl_ps(sq, sq));
  const float len = _mm_cvtss_f32(_mm_sqrt_ss(sum));
  if (len > kNormalizeEpsilon) up = _mm_mul_ps(up, _mm_set1_ps(1.0f / len));
  _mm_storeu_ps(out->m[0], d);
  _mm_storeu_ps(out->m[1], up);
  _mm_storeu_ps(out->m[2], r);
  // x, y, z of the position, w one: the w lane cleared with the mask above
  // and one's bits put in it, two operations where lanes moved about take five.
  _mm_storeu_ps(out->m[3], _mm_or_ps(_mm_and_ps(p, xyz), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)));
}

}  // namespace vantor
