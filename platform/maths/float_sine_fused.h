// float_sine_x8 with fused multiply-adds, for processors with AVX2 and FMA.
// A lane that takes the short form need only lie within the margin of the
// sine, not follow float_sine_x8's steps: where both ends of the margin
// round alike it has the library's bits either way. Fused, the remainder
// takes two pieces of pi, the polynomial one step a power and the margin's
// ends one product each; every float gives float_sine_x8's bits (checked on
// all 2^32 of them).
#pragma once

#include "platform/maths/float_sine.h"

#if defined(__x86_64__)
namespace vantor {

namespace float_sine_detail {
// A polynomial one power shorter than float_sine_x8's, fitted the same way
// (within 2^-41 of the sine over |r| <= pi/2), under a margin wider to
// match: about one lane in twenty thousand then asks the library.
inline constexpr double kFitShort[6] = {-0x1.55555555549cbp-3,  0x1.1111110fc0495p-7,  -0x1.a01a0011bd434p-13,
                                        0x1.71dd8de2f9b14p-19,  -0x1.ae20c4df62263p-26, 0x1.54e75e0a891abp-33};
inline constexpr double kMarginWide = 0x1p-39;
// The margin's ends as factors: s (1 - m) and s (1 + m) are s - |s| m and
// s + |s| m, swapped for a negative s, and round once as they do; the test
// of both ends alike does not care which is which.
inline constexpr double kBelow = 1.0 - kMarginWide;
inline constexpr double kAbove = 1.0 + kMarginWide;
// pi in two pieces, the first pi's nearest double. Where k is not zero the
// argument is at least pi/2, a multiple of 2^-23, and k pi's first piece a
// multiple of 2^-51, so their exact difference, below 2 in size, has 53
// bits: fused, the first step is exact.
inline constexpr double kPiHigh = 0x1.921fb54442d18p+1;
inline constexpr double kPiLow = 0x1.1a62633145c07p-53;

// finish8 for the fused sines: 0 < |x| < 65536 as one test on the bits,
// |x|'s bits plus 2^31 - 1 lying below 65536's plus it as signed numbers
// (zero's wrap to the largest).
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 finish8_fused(__m256 x, __m256 lo, __m256 hi) {
  const __m256i magnitude = _mm256_and_si256(_mm256_castps_si256(x), _mm256_set1_epi32(0x7fffffff));
  const __m256i shifted = _mm256_add_epi32(magnitude, _mm256_set1_epi32(0x7fffffff));
  const __m256i in_range = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(0x47800000u + 0x7fffffffu)), shifted);
  const __m256 short_ok = _mm256_and_ps(_mm256_cmp_ps(lo, hi, _CMP_EQ_OQ), _mm256_castsi256_ps(in_range));
  const int ok = _mm256_movemask_ps(short_ok);
  if (ok == 0xff) [[likely]]
    return lo;
  return library_where_not(x, lo, ok);
}
}  // namespace float_sine_detail

// The short sines' margin ends of H vectors of four doubles, each end
// rounded to floats: the steps of float_sine_x8_fused before its test.
template <int H>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void float_sine_fused_ends(const __m256d* d, __m128* low,
                                                                                 __m128* high) {
  using float_sine_detail::kFitShort;
  const __m256d kOneOverPi = _mm256_set1_pd(float_sine_detail::kOneOverPi);
  const __m256d kRound = _mm256_set1_pd(float_sine_detail::kRound);
  const __m256d kPiHigh = _mm256_set1_pd(float_sine_detail::kPiHigh);
  const __m256d kPiLow = _mm256_set1_pd(float_sine_detail::kPiLow);
  __m256d r[H], z[H], p[H];
#pragma GCC unroll 8
  for (int h = 0; h < H; ++h) {
    // The nearest multiple of pi to the exact product: any near one will do.
    const __m256d rounded_k = _mm256_fmadd_pd(d[h], kOneOverPi, kRound);
    const __m256d k = _mm256_sub_pd(rounded_k, kRound);
    const __m256d rest = _mm256_fnmadd_pd(k, kPiLow, _mm256_fnmadd_pd(k, kPiHigh, d[h]));
    // An odd k turns the sign: its parity, the low bit of the rounded sum,
    // shifted alone to the sign. The sine's steps below are odd in r, so the
    // sign may turn before them.
    const __m256i sign = _mm256_slli_epi64(_mm256_castpd_si256(rounded_k), 63);
    r[h] = _mm256_castsi256_pd(_mm256_xor_si256(_mm256_castpd_si256(rest), sign));
    z[h] = _mm256_mul_pd(r[h], r[h]);
  }
  // The polynomial by Horner's rule: each step one fused multiply-add, the
  // H chains side by side.
  const __m256d top = _mm256_set1_pd(kFitShort[5]);
#pragma GCC unroll 8
  for (int h = 0; h < H; ++h) p[h] = _mm256_fmadd_pd(top, z[h], _mm256_set1_pd(kFitShort[4]));
#pragma GCC unroll 8
  for (int j = 3; j >= 0; --j) {
#pragma GCC unroll 8
    for (int h = 0; h < H; ++h) p[h] = _mm256_fmadd_pd(p[h], z[h], _mm256_set1_pd(kFitShort[j]));
  }
#pragma GCC unroll 8
  for (int h = 0; h < H; ++h) {
    const __m256d s = _mm256_fmadd_pd(r[h], _mm256_mul_pd(z[h], p[h]), r[h]);
    low[h] = _mm256_cvtpd_ps(_mm256_mul_pd(s, _mm256_set1_pd(float_sine_detail::kBelow)));
    high[h] = _mm256_cvtpd_ps(_mm256_mul_pd(s, _mm256_set1_pd(float_sine_detail::kAbove)));
  }
}

template <int N>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void float_sine_x8_fused(const __m256* x, __m256* out) {
  constexpr int kHalves = 2 * N;
  using float_sine_detail::finish8_fused;
  __m256d d[kHalves];
#pragma GCC unroll 8
  for (int h = 0; h < kHalves; ++h) {
    const __m128 half = h % 2 ? _mm256_extractf128_ps(x[h / 2], 1) : _mm256_castps256_ps128(x[h / 2]);
    d[h] = _mm256_cvtps_pd(half);
  }
  __m128 low[kHalves], high[kHalves];
  float_sine_fused_ends<kHalves>(d, low, high);
#pragma GCC unroll 4
  for (int v = 0; v < N; ++v) {
    out[v] = finish8_fused(x[v], _mm256_set_m128(low[2 * v + 1], low[2 * v]), _mm256_set_m128(high[2 * v + 1], high[2 * v]));
  }
}

// float_sine_batch through float_sine_x8_fused.
[[gnu::target("avx2,fma")]] inline void float_sine_batch_fused(const float* x, float* out) {
  const __m256 v = _mm256_loadu_ps(x);
  __m256 s;
  float_sine_x8_fused<1>(&v, &s);
  _mm256_storeu_ps(out, s);
}

}  // namespace vantor
#endif
