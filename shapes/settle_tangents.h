// The settle's tangents (settle_tangents) for a direction apart from the
// velocity and the normal, inline for the kinds' settles that have just
// found the normal.
#pragma once

#include <emmintrin.h>

#include "platform/maths/vector_math.h"
#include "platform/system/layer_constants.h"

namespace vantor {

// The normal already in a register. `kBlend`: the caller's CPU has AVX, where
// the direction's choice between kept and scaled is one select.
template <bool kBlend = false>
[[gnu::always_inline]] inline void settle_tangents_apart(__m128 nv, Vec4* d, Vec4* v) {
  // Each vector whole, a component a lane. The three first sums (the
  // direction's and the velocity's parts along the normal, the velocity's
  // square length) are added up together down the columns of the products
  // turned on their side, x, y, z then w as the single steps add them; the
  // two square lengths of what is left likewise.
  const __m128 dv = _mm_loadu_ps(&d->x), vv = _mm_loadu_ps(&v->x);
  const __m128 pd = _mm_mul_ps(dv, nv), pv = _mm_mul_ps(vv, nv), pl = _mm_mul_ps(vv, vv);
  const __m128 a0 = _mm_unpacklo_ps(pd, pv), a1 = _mm_unpackhi_ps(pd, pv);
  // Lanes: the direction's part, the velocity's, the velocity's square length
  // twice; each column takes its two square terms straight from pl.
  const __m128 s = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_shuffle_ps(a0, pl, _MM_SHUFFLE(0, 0, 1, 0)),
                                                    _mm_shuffle_ps(a0, pl, _MM_SHUFFLE(1, 1, 3, 2))),
                                         _mm_shuffle_ps(a1, pl, _MM_SHUFFLE(2, 2, 1, 0))),
                              _mm_shuffle_ps(a1, pl, _MM_SHUFFLE(3, 3, 3, 2)));
  const __m128 td = _mm_sub_ps(dv, _mm_mul_ps(_mm_shuffle_ps(s, s, _MM_SHUFFLE(0, 0, 0, 0)), nv));
  const __m128 tv = _mm_sub_ps(vv, _mm_mul_ps(_mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 1, 1, 1)), nv));
  const __m128 qd = _mm_mul_ps(td, td), qv = _mm_mul_ps(tv, tv);
  const __m128 c0 = _mm_unpacklo_ps(qd, qv), c1 = _mm_unpackhi_ps(qd, qv);
  const __m128 q = _mm_add_ps(_mm_add_ps(_mm_add_ps(c0, _mm_movehl_ps(c0, c0)), c1), _mm_movehl_ps(c1, c1));
  // Lanes: the direction's length, the velocity's left, the velocity's given.
  const __m128 len = _mm_sqrt_ps(_mm_shuffle_ps(q, s, _MM_SHUFFLE(2, 2, 1, 0)));
  const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), len);
  // The direction keeps a vector too short to normalise, the velocity's
  // becomes zero; a length is never negative, so no absolute value.
  const __m128 scale = _mm_cmpgt_ps(len, _mm_set_ps(0.0f, 0.0f, kNormalizeEpsThreshold, kNormalizeEpsilon));
  const __m128 keep_d = _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(0, 0, 0, 0));
  const __m128 scaled_d = _mm_mul_ps(td, _mm_shuffle_ps(inv, inv, _MM_SHUFFLE(0, 0, 0, 0)));
  if constexpr (kBlend) {
    // Each lane of the mask is all ones or all zeros, so its sign says.
    _mm_storeu_ps(&d->x, __m128(__v4si(keep_d) < 0 ? __v4sf(scaled_d) : __v4sf(td)));
  } else {
    _mm_storeu_ps(&d->x, _mm_or_ps(_mm_and_ps(keep_d, scaled_d), _mm_andnot_ps(keep_d, td)));
  }
  const __m128 keep_v = _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(1, 1, 1, 1));
  const __m128 unit_v = _mm_and_ps(keep_v, _mm_mul_ps(tv, _mm_shuffle_ps(inv, inv, _MM_SHUFFLE(1, 1, 1, 1))));
  _mm_storeu_ps(&v->x, _mm_mul_ps(unit_v, _mm_shuffle_ps(len, len, _MM_SHUFFLE(2, 2, 2, 2))));
}

template <bool kBlend = false>
[[gnu::always_inline]] inline void settle_tangents_apart(const Vec4* n, Vec4* d, Vec4* v) {
  settle_tangents_apart<kBlend>(_mm_loadu_ps(&n->x), d, v);
}

}  // namespace vantor
