#include "platform/maths/random.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

#include "platform/maths/cpu_lanes.h"
#include "platform/maths/fma_paths.h"
#include "platform/maths/random_many.h"
#include "platform/system/layer_constants.h"

namespace vantor {

bool random_eight_lanes = cpu_has_avx2();

namespace {
constexpr int kDegree = 624;
constexpr int kMiddle = 397;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kTwist[2] = {0u, 0x9908B0DFu};
constexpr uint32_t kSeedMultiplier = 1812433253u;

inline uint32_t twist(uint32_t partner, uint32_t hi, uint32_t lo) {
  const uint32_t y = (hi & kUpperMask) | (lo & kLowerMask);
  return partner ^ (y >> 1) ^ kTwist[y & 1u];
}
}  // namespace

namespace random_detail {
// Its read index is 0 from load on; the start-up table rewinds it.
constinit RandomMt19937 game_generator{};
}  // namespace random_detail

void game_random_init() { mt19937_rewind(&random_detail::game_generator); }

void mt19937_rewind(RandomMt19937* gen) { gen->index = 0; }

namespace {
// Past the used-up vector: seeded, the words after the first not made yet.
constexpr int32_t kSeedDeferred = kDegree + 1;

void seed_words(uint32_t* w) {
  for (uint32_t i = 1; i < kDegree; ++i) {
    const uint32_t prev = w[i - 1];
    w[i] = kSeedMultiplier * (prev ^ (prev >> 30)) + i;
  }
}
}  // namespace

void mt19937_seed(RandomMt19937* gen, uint32_t seed) {
  gen->words[0] = seed;
  seed_words(gen->words);
  gen->index = kDegree;
}

void mt19937_seed_deferred(RandomMt19937* gen, uint32_t seed) {
  gen->words[0] = seed;
  gen->index = kSeedDeferred;
}

namespace {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The refill below eight words a step instead of four: each step reads its own
// words and the next before any is rewritten, and partners rewritten at
// least eight words back (the nearest is 227 back).
[[gnu::target("avx2"), gnu::always_inline]] inline void twist_eight(uint32_t* w, int at, int partner) {
  const __m256i upper = _mm256_set1_epi32(int32_t(kUpperMask)), lower = _mm256_set1_epi32(int32_t(kLowerMask));
  const __m256i one = _mm256_set1_epi32(1), matrix = _mm256_set1_epi32(int32_t(kTwist[1]));
  const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + at));
  const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + at + 1));
  const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + partner));
  const __m256i y = _mm256_or_si256(_mm256_and_si256(hi, upper), _mm256_and_si256(lo, lower));
  const __m256i odd = _mm256_cmpeq_epi32(_mm256_and_si256(y, one), one);
  const __m256i r = _mm256_xor_si256(_mm256_xor_si256(p, _mm256_srli_epi32(y, 1)), _mm256_and_si256(odd, matrix));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(w + at), r);
}

[[gnu::target("avx2"), gnu::noinline]] void refill_eight(uint32_t* w) {
  int k = 0;
  for (; k + 8 <= kDegree - kMiddle; k += 8) twist_eight(w, k, k + kMiddle);
  for (; k < kDegree - kMiddle; ++k) w[k] = twist(w[k + kMiddle], w[k], w[k + 1]);
  for (; k + 8 <= kDegree - 1; k += 8) twist_eight(w, k, k - (kDegree - kMiddle));
  for (; k < kDegree - 1; ++k) w[k] = twist(w[k - (kDegree - kMiddle)], w[k], w[k + 1]);
  w[kDegree - 1] = twist(w[kMiddle - 1], w[kDegree - 1], w[0]);
}
#endif

// The next 624 words in place, as twisted one by one from the first.
[[gnu::noinline]] void refill(uint32_t* w) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  if (random_eight_lanes) {
    refill_eight(w);
    return;
  }
#endif
  int k = 0;
#if defined(__SSE2__)
  // Four words a step: each reads its own word and the next before either
  // is rewritten, and a partner rewritten at least four words back.
  const __m128i upper = _mm_set1_epi32(int32_t(kUpperMask)), lower = _mm_set1_epi32(int32_t(kLowerMask));
  const __m128i one = _mm_set1_epi32(1), matrix = _mm_set1_epi32(int32_t(kTwist[1]));
  auto four = [&](int at, int partner) {
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + at));
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + at + 1));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + partner));
    const __m128i y = _mm_or_si128(_mm_and_si128(hi, upper), _mm_and_si128(lo, lower));
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(y, one), one);
    const __m128i r = _mm_xor_si128(_mm_xor_si128(p, _mm_srli_epi32(y, 1)), _mm_and_si128(odd, matrix));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w + at), r);
  };
  for (; k + 4 <= kDegree - kMiddle; k += 4) four(k, k + kMiddle);
#endif
  for (; k < kDegree - kMiddle; ++k) w[k] = twist(w[k + kMiddle], w[k], w[k + 1]);
#if defined(__SSE2__)
  for (; k + 4 <= kDegree - 1; k += 4) four(k, k - (kDegree - kMiddle));
#endif
  for (; k < kDegree - 1; ++k) w[k] = twist(w[k - (kDegree - kMiddle)], w[k], w[k + 1]);
  w[kDegree - 1] = twist(w[kMiddle - 1], w[kDegree - 1], w[0]);
}

[[gnu::always_inline]] inline uint32_t temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

// The vector used up: the next 624 words, after the seeding's if it was
// put off.
[[gnu::noinline]] void renew(RandomMt19937* gen) {
  if (gen->index == kSeedDeferred) seed_words(gen->words);
  refill(gen->words);
  gen->index = 0;
}

// In line where draws come several a call.
[[gnu::always_inline]] inline uint32_t next_word(RandomMt19937* gen) {
  if (!(gen->index < kDegree)) renew(gen);
  const uint32_t y = gen->words[gen->index];
  gen->index += 1;
  return temper(y);
}

}  // namespace

uint32_t mt19937_next(RandomMt19937* gen) { return next_word(gen); }

float random_signed_fraction(uint32_t word) {
  // The game fuses the scale and the offset into one multiply-subtract.
  return std::fma(float(word), kWordToFraction, -1.0f);
}

float random_float_scaled(RandomMt19937* gen, float scale) {
  return random_signed_fraction(mt19937_next(gen)) * scale;
}

float random_float_upto(RandomMt19937* gen, float limit) {
  const float unit = float(mt19937_next(gen)) * kWordToUnit;
  return unit * limit;
}

namespace {

VANTOR_FMA_BODY float signed_fraction(uint32_t word) { return std::fma(float(word), kWordToFraction, -1.0f); }

VANTOR_FMA_BODY void vector(Vec4* out, RandomMt19937* gen, float scale) {
  const float z = signed_fraction(next_word(gen)) * scale;
  const float y = signed_fraction(next_word(gen)) * scale;
  const float x = signed_fraction(next_word(gen)) * scale;
  out->x = x; out->y = y; out->z = z; out->w = 0.0f;
}

#if defined(__SSE2__)
// Four words from w tempered and made signed fractions side by side. The
// product by 2^-31 is exact, so the multiply then subtract rounds once, as
// the fused multiply-subtract does.
[[gnu::always_inline]] inline __m128 four_fractions(const uint32_t* w) {
  __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
  y = _mm_xor_si128(y, _mm_srli_epi32(y, 11));
  y = _mm_xor_si128(y, _mm_and_si128(_mm_slli_epi32(y, 7), _mm_set1_epi32(int32_t(0x9D2C5680u))));
  y = _mm_xor_si128(y, _mm_and_si128(_mm_slli_epi32(y, 15), _mm_set1_epi32(int32_t(0xEFC60000u))));
  y = _mm_xor_si128(y, _mm_srli_epi32(y, 18));
  // Two exact halves summed with one rounding: the word's nearest float.
  const __m128 hi = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(y, 16)), _mm_set1_ps(65536.0f));
  const __m128 lo = _mm_cvtepi32_ps(_mm_and_si128(y, _mm_set1_epi32(0xFFFF)));
  const __m128 f = _mm_add_ps(hi, lo);
  return _mm_sub_ps(_mm_mul_ps(f, _mm_set1_ps(kWordToFraction)), _mm_set1_ps(1.0f));
}
#endif

VANTOR_FMA_BODY void in_sphere(Vec4* out, RandomMt19937* gen, float radius) {
  Vec4 v;
  do {
    // Three words left before a refill: read with one test of the index.
    const int32_t i = gen->index;
#if defined(__SSE2__)
    if (uint32_t(i) <= uint32_t(kDegree - 4)) {
      const __m128 f = four_fractions(gen->words + i);
      v.z = _mm_cvtss_f32(f);
      v.y = _mm_cvtss_f32(_mm_shuffle_ps(f, f, 1));
      v.x = _mm_cvtss_f32(_mm_shuffle_ps(f, f, 2));
      v.w = 0.0f;
      gen->index = i + 3;
    } else
#endif
    if (uint32_t(i) <= uint32_t(kDegree - 3)) {
      v.z = signed_fraction(temper(gen->words[i]));
      v.y = signed_fraction(temper(gen->words[i + 1]));
      v.x = signed_fraction(temper(gen->words[i + 2]));
      v.w = 0.0f;
      gen->index = i + 3;
    } else {
      vector(&v, gen, 1.0f);
    }
  } while (v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w > 1.0f);
  out->x = v.x * radius; out->y = v.y * radius; out->z = v.z * radius; out->w = v.w * radius;
}

#if defined(__SSE2__)
// Four tries of the ball from the twelve words at w: bit k of the answer set
// when try k lies inside (its x, y and z at f[3k + 2], f[3k + 1], f[3k]).
// The lanes add the squares in the scalar test's order, x, y, then z; its
// last term, w's square, adds a zero and cannot move a sum across 1.
[[gnu::always_inline]] inline uint32_t four_tries(const uint32_t* w, float* f) {
  const __m128 a = four_fractions(w), b = four_fractions(w + 4), c = four_fractions(w + 8);
  _mm_storeu_ps(f, a);
  _mm_storeu_ps(f + 4, b);
  _mm_storeu_ps(f + 8, c);
  const __m128 sa = _mm_mul_ps(a, a), sb = _mm_mul_ps(b, b), sc = _mm_mul_ps(c, c);
  // a = z0 y0 x0 z1, b = y1 x1 z2 y2, c = x2 z3 y3 x3.
  const __m128 x = _mm_shuffle_ps(_mm_shuffle_ps(sa, sb, _MM_SHUFFLE(1, 1, 2, 2)),
                                  _mm_shuffle_ps(sc, sc, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 y = _mm_shuffle_ps(_mm_shuffle_ps(sa, sb, _MM_SHUFFLE(0, 0, 1, 1)),
                                  _mm_shuffle_ps(sb, sc, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(sa, sa, _MM_SHUFFLE(3, 3, 0, 0)),
                                  _mm_shuffle_ps(sb, sc, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 sum = _mm_add_ps(_mm_add_ps(x, y), z);
  return uint32_t(_mm_movemask_ps(_mm_cmple_ps(sum, _mm_set1_ps(1.0f))));
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// four_fractions over eight words.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 eight_fractions(const uint32_t* w) {
  __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7), _mm256_set1_epi32(int32_t(0x9D2C5680u))));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15), _mm256_set1_epi32(int32_t(0xEFC60000u))));
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
  const __m256 hi = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(y, 16)), _mm256_set1_ps(65536.0f));
  const __m256 lo = _mm256_cvtepi32_ps(_mm256_and_si256(y, _mm256_set1_epi32(0xFFFF)));
  const __m256 f = _mm256_add_ps(hi, lo);
  return _mm256_sub_ps(_mm256_mul_ps(f, _mm256_set1_ps(kWordToFraction)), _mm256_set1_ps(1.0f));
}

// four_tries over eight tries from 24 words, try k's x, y and z at
// f[3k + 2], f[3k + 1], f[3k]. Each try's three squares lie in lanes of their
// own across the three vectors: two blends gather them, one permute orders them.
[[gnu::target("avx2"), gnu::noinline]] uint32_t eight_tries(const uint32_t* w, float* f) {
  const __m256 a = eight_fractions(w), b = eight_fractions(w + 8), c = eight_fractions(w + 16);
  _mm256_storeu_ps(f, a);
  _mm256_storeu_ps(f + 8, b);
  _mm256_storeu_ps(f + 16, c);
  const __m256 sa = _mm256_mul_ps(a, a), sb = _mm256_mul_ps(b, b), sc = _mm256_mul_ps(c, c);
  // z from a's lanes 0 3 6, b's 1 4 7, c's 2 5; y from a's 1 4 7, b's 2 5,
  // c's 0 3 6; x from a's 2 5, b's 0 3 6, c's 1 4 7.
  const __m256 z = _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(sa, sb, 0x92), sc, 0x24),
                                            _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
  const __m256 y = _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(sa, sb, 0x24), sc, 0x49),
                                            _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6));
  const __m256 x = _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(sa, sb, 0x49), sc, 0x92),
                                            _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
  const __m256 sum = _mm256_add_ps(_mm256_add_ps(x, y), z);
  return uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(sum, _mm256_set1_ps(1.0f), _CMP_LE_OQ)));
}
#endif

// count points in the ball, each as in_sphere draws it from where the last
// left the generator. Where twelve words are at hand, four tries are made
// side by side and the points read off the tries inside; the words of the
// tries after the last point taken stay unread.
VANTOR_FMA_BODY void in_sphere_many(Vec4* out, int32_t count, RandomMt19937* gen, float radius) {
  int32_t made = 0;
#if defined(__SSE2__)
  float f[24];
  while (made < count) {
    const int32_t i = gen->index;
    if (uint32_t(i) > uint32_t(kDegree - 12)) {
      in_sphere(out + made, gen, radius);
      ++made;
      continue;
    }
    uint32_t inside;
    int32_t tries;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (random_eight_lanes && uint32_t(i) <= uint32_t(kDegree - 24)) {
      inside = eight_tries(gen->words + i, f);
      tries = 8;
    } else
#endif
    {
      inside = four_tries(gen->words + i, f);
      tries = 4;
    }
    while (inside != 0) {
      const int k = __builtin_ctz(inside);
      inside &= inside - 1;
      Vec4* o = out + made;
      o->x = f[3 * k + 2] * radius;
      o->y = f[3 * k + 1] * radius;
      o->z = f[3 * k] * radius;
      o->w = 0.0f * radius;
      if (++made == count) {
        tries = k + 1;
        break;
      }
    }
    gen->index = i + 3 * tries;
  }
#endif
  for (; made < count; ++made) in_sphere(out + made, gen, radius);
}

VANTOR_FMA_TARGET void vector_fused(Vec4* out, RandomMt19937* gen, float scale) { vector(out, gen, scale); }
void vector_plain(Vec4* out, RandomMt19937* gen, float scale) { vector(out, gen, scale); }
VANTOR_FMA_TARGET void in_sphere_fused(Vec4* out, RandomMt19937* gen, float radius) { in_sphere(out, gen, radius); }
void in_sphere_plain(Vec4* out, RandomMt19937* gen, float radius) { in_sphere(out, gen, radius); }
VANTOR_FMA_TARGET void in_sphere_many_fused(Vec4* out, int32_t count, RandomMt19937* gen, float radius) {
  in_sphere_many(out, count, gen, radius);
}
void in_sphere_many_plain(Vec4* out, int32_t count, RandomMt19937* gen, float radius) {
  in_sphere_many(out, count, gen, radius);
}

}  // namespace

void random_vector(Vec4* out, RandomMt19937* gen, float scale) {
  if (fma_fused())
    vector_fused(out, gen, scale);
  else
    vector_plain(out, gen, scale);
}

void random_vector_positive(Vec4* out, RandomMt19937* gen, float scale) {
  // Each unit in single precision, its product by the scale in double.
  float c[3];
  for (float& v : c) {
    const float unit = float(mt19937_next(gen)) * kWordToUnit;
    v = float(double(unit) * double(scale));
  }
  out->z = c[0];
  out->y = c[1];
  out->x = c[2];
  out->w = 0.0f;
}

uint32_t random_uint_range(RandomMt19937* gen, uint32_t lo, uint32_t hi) {
  if (lo == hi) return lo;
  return lo + mt19937_next(gen) % (hi - lo);
}

void random_vector_in_sphere(Vec4* out, RandomMt19937* gen, float radius) {
  if (fma_fused())
    in_sphere_fused(out, gen, radius);
  else
    in_sphere_plain(out, gen, radius);
}

void random_vectors_in_sphere(Vec4* out, int32_t count, RandomMt19937* gen, float radius) {
  if (fma_fused())
    in_sphere_many_fused(out, count, gen, radius);
  else
    in_sphere_many_plain(out, count, gen, radius);
}

namespace {
thread_local uint32_t runtime_seed = 1;
}  // namespace

void runtime_srand(uint32_t seed) { runtime_seed = seed; }

int32_t runtime_rand() {
  runtime_seed = runtime_seed * 214013u + 2531011u;
  return int32_t((runtime_seed >> 16) & 0x7FFFu);
}

}  // namespace vantor
