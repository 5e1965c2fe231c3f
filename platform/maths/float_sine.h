// The sine the game takes of a float: the double sine rounded to float,
// float(std::sin(double(x))), the same bits. The library's sine guards the
// rounding mode and reduces through tables on every call; a float argument
// of moderate size needs neither. The short form below is accurate to far
// better than a float's half unit, so its rounding is the library's
// wherever the result does not lie close to a halfway point between two
// floats; there (about one argument in two million), for zero (whose sign
// must stay) and for large, infinite or NaN arguments, the library's sine
// answers. Every float of magnitude below 65536 gives the library's bits.
#pragma once

#include <bit>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vantor {

namespace float_sine_detail {

// Nearest multiple of pi (ties to even), then the remainder by three
// pieces of pi: the first two have 33 bits, so their products with k
// (below 2^15) are exact and so is the first difference.
inline constexpr double kOneOverPi = 0x1.45f306dc9c883p-2;
inline constexpr double kRound = 0x1.8p52;
inline constexpr double kPi1 = 0x1.921fb544p+1;
inline constexpr double kPi2 = 0x1.0b4611a6p-33;
inline constexpr double kPi3 = 0x1.3198a2e037073p-68;
// The short sine's margin, relative to its size.
inline constexpr double kMargin = 0x1p-46;

// The short form's double sine, for |d| below 65536.
inline double short_sine(double d) {
  const double k = (d * kOneOverPi + kRound) - kRound;
  const double r = ((d - k * kPi1) - k * kPi2) - k * kPi3;
  const double z = r * r;
  // Taylor terms to r^21 over |r| <= pi/2: the first left out is below
  // 2^-59 of the sine. One polynomial, no branch on the quadrant.
  double s = 1.0 / 51090942171709440000.0;
  s = s * z - 1.0 / 121645100408832000.0;
  s = s * z + 1.0 / 355687428096000.0;
  s = s * z - 1.0 / 1307674368000.0;
  s = s * z + 1.0 / 6227020800.0;
  s = s * z - 1.0 / 39916800.0;
  s = s * z + 1.0 / 362880.0;
  s = s * z - 1.0 / 5040.0;
  s = s * z + 1.0 / 120.0;
  s = s * z - 1.0 / 6.0;
  s = r + r * (z * s);
  // An odd multiple of pi turns the sign.
  return s * double(1 - 2 * (int(k) & 1));
}

// The short sine rounded, or false where only the library's will do: both
// ends of a margin far wider than the short form's error must round alike,
// as then does the library's sine, which lies between them.
inline bool rounded(float x, double s, float* out) {
  const double margin = std::fabs(s) * kMargin;
  const float low = float(s - margin);
  *out = low;
  return low == float(s + margin) && std::fabs(double(x)) < 65536.0 && x != 0.0f;
}

}  // namespace float_sine_detail

inline float float_sine(float x) {
  const double d = double(x);
  if (!(std::fabs(d) < 65536.0) || d == 0.0) return float(std::sin(d));
  float out;
  if (!float_sine_detail::rounded(x, float_sine_detail::short_sine(d), &out)) return float(std::sin(d));
  return out;
}

// Eight sines at once, as float_sine gives each: the short forms two by
// two in vector lanes, the four pairs stepped together (unrolled, so that
// none waits on another), then the library's for the few it must answer.
inline constexpr int kFloatSineBatch = 8;
inline void float_sine_batch(const float* x, float* out) {
  using F64x2 = double __attribute__((vector_size(16)));
  using I64x2 = long long __attribute__((vector_size(16)));
  using F32x2 = float __attribute__((vector_size(8)));
  using I32x2 = int __attribute__((vector_size(8)));
  constexpr int kPairs = kFloatSineBatch / 2;
  using float_sine_detail::kOneOverPi, float_sine_detail::kRound, float_sine_detail::kPi1, float_sine_detail::kPi2,
      float_sine_detail::kPi3;
  F64x2 rounded_k[kPairs], r[kPairs], z[kPairs], p[kPairs];
#pragma GCC unroll 4
  for (int h = 0; h < kPairs; ++h) {
    // Outside the short form's range its result is not used.
    const float a = x[2 * h], b = x[2 * h + 1];
    const F64x2 d = {std::fabs(a) < 65536.0f ? double(a) : 0.0, std::fabs(b) < 65536.0f ? double(b) : 0.0};
    // The same steps as short_sine, lane by lane.
    rounded_k[h] = d * kOneOverPi + kRound;
    const F64x2 k = rounded_k[h] - kRound;
    r[h] = ((d - k * kPi1) - k * kPi2) - k * kPi3;
    z[h] = r[h] * r[h];
    p[h] = z[h] * (1.0 / 51090942171709440000.0) - 1.0 / 121645100408832000.0;
  }
  constexpr double kTerms[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0,
                               -1.0 / 39916800.0,       1.0 / 362880.0,         -1.0 / 5040.0,
                               1.0 / 120.0,             -1.0 / 6.0};
#pragma GCC unroll 8
  for (double term : kTerms) {
#pragma GCC unroll 4
    for (int h = 0; h < kPairs; ++h) p[h] = p[h] * z[h] + term;
  }
#pragma GCC unroll 4
  for (int h = 0; h < kPairs; ++h) {
    const F64x2 v = r[h] + r[h] * (z[h] * p[h]);
    // k's parity is the low bit of the rounded sum; an odd k turns the sign.
    const I64x2 sign = (std::bit_cast<I64x2>(rounded_k[h]) & 1) << 63;
    const F64x2 s = std::bit_cast<F64x2>(std::bit_cast<I64x2>(v) ^ sign);
    // As in rounded: both ends of the margin must round alike.
    const F64x2 margin = std::bit_cast<F64x2>(std::bit_cast<I64x2>(s) & 0x7fffffffffffffffLL) * float_sine_detail::kMargin;
    const F32x2 low = __builtin_convertvector(s - margin, F32x2);
    const F32x2 high = __builtin_convertvector(s + margin, F32x2);
    const I32x2 same = low == high;
    out[2 * h] = low[0];
    out[2 * h + 1] = low[1];
    for (int j = 0; j < 2; ++j) {
      const int i = 2 * h + j;
      const float a = x[i];
      if (!same[j] || !(std::fabs(a) < 65536.0f) || a == 0.0f) out[i] = float(std::sin(double(a)));
    }
  }
}

#if defined(__x86_64__)
namespace float_sine_detail {
// The vector sines' fitted polynomial's coefficients, lowest power first.
inline constexpr double kFit[7] = {-0x1.555555555554fp-3,  0x1.1111111110064p-7, -0x1.a01a019e695f4p-13,
                                   0x1.71de394e3dc0dp-19,  -0x1.ae63bdeee4c6cp-26, 0x1.60f6ee88df77ap-33,
                                   -0x1.a108fba8478aap-41};

// low + high z.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d pair(double low, double high, __m256d z) {
  return _mm256_add_pd(_mm256_set1_pd(low), _mm256_mul_pd(_mm256_set1_pd(high), z));
}

// The lanes of lo whose bit ok has, the library's sine of x in the others.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 library_where_not(__m256 x, __m256 lo, int ok) {
  alignas(32) float in[8], fixed[8];
  _mm256_store_ps(in, x);
  _mm256_store_ps(fixed, lo);
  for (int i = 0; i < 8; ++i)
    if (!(ok >> i & 1)) fixed[i] = float(std::sin(double(in[i])));
  return _mm256_load_ps(fixed);
}

// The eight lanes of x from the ends lo and hi of their short sines'
// margins: lo where both round alike and the short form holds, else the
// library's sine.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 finish8(__m256 x, __m256 lo, __m256 hi) {
  const __m256 magnitude = _mm256_and_ps(x, _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)));
  const __m256 short_ok =
      _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(lo, hi, _CMP_EQ_OQ),
                                  _mm256_cmp_ps(magnitude, _mm256_set1_ps(65536.0f), _CMP_LT_OQ)),
                    _mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_NEQ_UQ));
  const int ok = _mm256_movemask_ps(short_ok);
  if (ok == 0xff) [[likely]]
    return lo;
  return library_where_not(x, lo, ok);
}
}  // namespace float_sine_detail

// float_sine on the lanes of N AVX2 vectors of eight: the steps of the
// batch above with a shorter polynomial (below), four doubles a vector, the
// 2N vectors stepped together so that none waits on another. Only for code
// built for AVX2 (the caller checks the processor); no fused multiply-add is
// used, and every lane has float_sine's bits.
template <int N>
[[gnu::target("avx2"), gnu::always_inline]] inline void float_sine_x8(const __m256* x, __m256* out) {
  constexpr int kHalves = 2 * N;
  using float_sine_detail::finish8, float_sine_detail::kFit, float_sine_detail::pair;
  const __m256d kOneOverPi = _mm256_set1_pd(float_sine_detail::kOneOverPi);
  const __m256d kRound = _mm256_set1_pd(float_sine_detail::kRound);
  const __m256d kPi1 = _mm256_set1_pd(float_sine_detail::kPi1);
  const __m256d kPi2 = _mm256_set1_pd(float_sine_detail::kPi2);
  const __m256d kPi3 = _mm256_set1_pd(float_sine_detail::kPi3);
  const __m256d kAbs = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  const __m256d kMargin = _mm256_set1_pd(float_sine_detail::kMargin);
  __m256d rounded_k[kHalves], r[kHalves], z[kHalves], p[kHalves];
#pragma GCC unroll 8
  for (int h = 0; h < kHalves; ++h) {
    const __m128 half = h % 2 ? _mm256_extractf128_ps(x[h / 2], 1) : _mm256_castps256_ps128(x[h / 2]);
    const __m256d d = _mm256_cvtps_pd(half);
    rounded_k[h] = _mm256_add_pd(_mm256_mul_pd(d, kOneOverPi), kRound);
    const __m256d k = _mm256_sub_pd(rounded_k[h], kRound);
    r[h] = _mm256_sub_pd(_mm256_sub_pd(_mm256_sub_pd(d, _mm256_mul_pd(k, kPi1)), _mm256_mul_pd(k, kPi2)),
                         _mm256_mul_pd(k, kPi3));
    z[h] = _mm256_mul_pd(r[h], r[h]);
  }
  // A shorter polynomial than short_sine's, fitted over |r| <= pi/2 (within
  // 2^-50 of the sine), by powers of z (Estrin's order) so that its terms
  // do not wait on one another: far inside the margin below, so every lane
  // that takes the short form still has the library's bits.
#pragma GCC unroll 8
  for (int h = 0; h < kHalves; ++h) {
    const __m256d z2 = _mm256_mul_pd(z[h], z[h]), z4 = _mm256_mul_pd(z2, z2);
    const __m256d q0 = pair(kFit[0], kFit[1], z[h]);
    const __m256d q1 = pair(kFit[2], kFit[3], z[h]);
    const __m256d q2 = pair(kFit[4], kFit[5], z[h]);
    const __m256d q3 = _mm256_mul_pd(_mm256_set1_pd(kFit[6]), z2);
    p[h] = _mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, z2)), _mm256_mul_pd(_mm256_add_pd(q2, q3), z4));
  }
  __m128 low[kHalves], high[kHalves];
#pragma GCC unroll 8
  for (int h = 0; h < kHalves; ++h) {
    const __m256d v = _mm256_add_pd(r[h], _mm256_mul_pd(r[h], _mm256_mul_pd(z[h], p[h])));
    const __m256i sign = _mm256_slli_epi64(_mm256_and_si256(_mm256_castpd_si256(rounded_k[h]), _mm256_set1_epi64x(1)), 63);
    const __m256d s = _mm256_castsi256_pd(_mm256_xor_si256(_mm256_castpd_si256(v), sign));
    const __m256d margin = _mm256_mul_pd(_mm256_and_pd(s, kAbs), kMargin);
    low[h] = _mm256_cvtpd_ps(_mm256_sub_pd(s, margin));
    high[h] = _mm256_cvtpd_ps(_mm256_add_pd(s, margin));
  }
#pragma GCC unroll 4
  for (int v = 0; v < N; ++v) {
    out[v] = finish8(x[v], _mm256_set_m128(low[2 * v + 1], low[2 * v]), _mm256_set_m128(high[2 * v + 1], high[2 * v]));
  }
}

// float_sine_batch through float_sine_x8.
[[gnu::target("avx2")]] inline void float_sine_batch_avx2(const float* x, float* out) {
  const __m256 v = _mm256_loadu_ps(x);
  __m256 s;
  float_sine_x8<1>(&v, &s);
  _mm256_storeu_ps(out, s);
}

namespace float_sine_detail {
[[gnu::target("avx2,avx512f,avx512vl"), gnu::always_inline]] inline __m512d pair8(double low, double high, __m512d z) {
  return _mm512_add_pd(_mm512_set1_pd(low), _mm512_mul_pd(_mm512_set1_pd(high), z));
}
}  // namespace float_sine_detail

// float_sine_x8 with eight doubles an AVX-512 vector: each vector of eight
// floats in one, the N stepped together in the 32 vector registers. The
// same single operations lane by lane, so the same bits. Only for code
// built for AVX-512 F and VL (the caller checks the processor). The
// zero-masked conversions and shift: the plain ones start from an
// undefined vector, which the compiler warns of.
template <int N>
[[gnu::target("avx2,avx512f,avx512vl"), gnu::always_inline]] inline void float_sine_x8_avx512(const __m256* x,
                                                                                              __m256* out) {
  using float_sine_detail::finish8, float_sine_detail::kFit, float_sine_detail::pair8;
  const __m512d kOneOverPi = _mm512_set1_pd(float_sine_detail::kOneOverPi);
  const __m512d kRound = _mm512_set1_pd(float_sine_detail::kRound);
  const __m512d kPi1 = _mm512_set1_pd(float_sine_detail::kPi1);
  const __m512d kPi2 = _mm512_set1_pd(float_sine_detail::kPi2);
  const __m512d kPi3 = _mm512_set1_pd(float_sine_detail::kPi3);
  const __m512i kAbs = _mm512_set1_epi64(0x7fffffffffffffffLL);
  const __m512d kMargin = _mm512_set1_pd(float_sine_detail::kMargin);
  __m512d rounded_k[N], r[N], z[N], p[N];
#pragma GCC unroll 8
  for (int h = 0; h < N; ++h) {
    const __m512d d = _mm512_maskz_cvtps_pd(0xff, x[h]);
    rounded_k[h] = _mm512_add_pd(_mm512_mul_pd(d, kOneOverPi), kRound);
    const __m512d k = _mm512_sub_pd(rounded_k[h], kRound);
    r[h] = _mm512_sub_pd(_mm512_sub_pd(_mm512_sub_pd(d, _mm512_mul_pd(k, kPi1)), _mm512_mul_pd(k, kPi2)),
                         _mm512_mul_pd(k, kPi3));
    z[h] = _mm512_mul_pd(r[h], r[h]);
  }
  // float_sine_x8's polynomial.
#pragma GCC unroll 8
  for (int h = 0; h < N; ++h) {
    const __m512d z2 = _mm512_mul_pd(z[h], z[h]), z4 = _mm512_mul_pd(z2, z2);
    const __m512d q0 = pair8(kFit[0], kFit[1], z[h]);
    const __m512d q1 = pair8(kFit[2], kFit[3], z[h]);
    const __m512d q2 = pair8(kFit[4], kFit[5], z[h]);
    const __m512d q3 = _mm512_mul_pd(_mm512_set1_pd(kFit[6]), z2);
    p[h] = _mm512_add_pd(_mm512_add_pd(q0, _mm512_mul_pd(q1, z2)), _mm512_mul_pd(_mm512_add_pd(q2, q3), z4));
  }
#pragma GCC unroll 8
  for (int h = 0; h < N; ++h) {
    const __m512d v = _mm512_add_pd(r[h], _mm512_mul_pd(r[h], _mm512_mul_pd(z[h], p[h])));
    const __m512i sign =
        _mm512_maskz_slli_epi64(0xff, _mm512_and_si512(_mm512_castpd_si512(rounded_k[h]), _mm512_set1_epi64(1)), 63);
    const __m512i s = _mm512_xor_si512(_mm512_castpd_si512(v), sign);
    const __m512d margin = _mm512_mul_pd(_mm512_castsi512_pd(_mm512_and_si512(s, kAbs)), kMargin);
    const __m256 lo = _mm512_maskz_cvtpd_ps(0xff, _mm512_sub_pd(_mm512_castsi512_pd(s), margin));
    const __m256 hi = _mm512_maskz_cvtpd_ps(0xff, _mm512_add_pd(_mm512_castsi512_pd(s), margin));
    out[h] = finish8(x[h], lo, hi);
  }
}

// float_sine_batch through float_sine_x8_avx512.
[[gnu::target("avx2,avx512f,avx512vl")]] inline void float_sine_batch_avx512(const float* x, float* out) {
  const __m256 v = _mm256_loadu_ps(x);
  __m256 s;
  float_sine_x8_avx512<1>(&v, &s);
  _mm256_storeu_ps(out, s);
}
#endif

}  // namespace vantor
