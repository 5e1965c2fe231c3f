// The 4x4 transpose of _MM_TRANSPOSE4_PS in each 128-bit half of four
// eight-lane vectors, for the AVX2 paths that keep items 0 to 3 in the low
// halves and 4 to 7 in the high ones.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>

namespace vantor {

[[gnu::target("avx2"), gnu::always_inline]] inline void transpose_halves4(__m256& a, __m256& b, __m256& c,
                                                                          __m256& d) {
  const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpacklo_ps(c, d);
  const __m256 t2 = _mm256_unpackhi_ps(a, b), t3 = _mm256_unpackhi_ps(c, d);
  a = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(t0), _mm256_castps_pd(t1)));
  b = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(t0), _mm256_castps_pd(t1)));
  c = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(t2), _mm256_castps_pd(t3)));
  d = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(t2), _mm256_castps_pd(t3)));
}

}  // namespace vantor
#endif
