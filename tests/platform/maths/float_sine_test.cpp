// The float sine against the library's double sine rounded to float: bit
// for bit over sweeps of every range the game's arguments come from, the
// signs, the edges of the short form and arguments whose sine lies next to
// a halfway point between two floats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/maths/float_sine.h"
#include "platform/maths/float_sine_fused.h"

namespace vantor {
namespace {

uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float from_bits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

uint32_t library_bits(float x) { return bits(float(std::sin(double(x)))); }

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void every_float_fused_and_avx2() {
  alignas(32) float in[16], a[16], b[16];
  uint64_t differ = 0;
  for (uint64_t u = 0; u < (uint64_t(1) << 32); u += 16) {
    for (int i = 0; i < 16; ++i) in[i] = from_bits(uint32_t(u) + uint32_t(i));
    const __m256 x[2] = {_mm256_load_ps(in), _mm256_load_ps(in + 8)};
    __m256 s[2], t[2];
    float_sine_x8<2>(x, s);
    float_sine_x8_fused<2>(x, t);
    for (int v = 0; v < 2; ++v) {
      _mm256_store_ps(a + 8 * v, s[v]);
      _mm256_store_ps(b + 8 * v, t[v]);
    }
    if (std::memcmp(a, b, sizeof a) == 0) continue;
    for (int i = 0; i < 16; ++i) {
      if (bits(a[i]) == bits(b[i]) || (std::isnan(a[i]) && std::isnan(b[i]))) continue;
      if (++differ < 10) ADD_FAILURE() << std::hexfloat << in[i] << ": " << a[i] << " and fused " << b[i];
    }
  }
  EXPECT_EQ(differ, 0u);
}
#endif

TEST(FloatSine, GivesTheLibrarysBitsEverywhere) {
  // The AVX2 and AVX-512 batches are tested where the processor has them.
#if defined(__x86_64__)
  const bool avx2 = __builtin_cpu_supports("avx2");
  const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  const bool fused = avx2 && __builtin_cpu_supports("fma");
#else
  const bool avx2 = false;
  [[maybe_unused]] const bool avx512 = false;
  [[maybe_unused]] const bool fused = false;
#endif
  struct Sweep {
    const char* name;
    float from, to;
    uint32_t stride;  // in float steps
  } sweeps[] = {
      {"tiny and subnormal", from_bits(1), 1e-6f, 9973},
      {"below a quarter turn", 1e-6f, 0.8f, 331},
      {"the ripple and wave arguments", 0.6f, 200.0f, 97},
      {"many turns", 200.0f, 65536.0f, 613},
      {"past the short form", 65536.0f, 1e30f, 1000003},
  };
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    float batch[kFloatSineBatch], got[kFloatSineBatch];
    int filled = 0;
    for (uint32_t u = bits(s.from); u <= bits(s.to); u += s.stride) {
      for (float x : {from_bits(u), -from_bits(u)}) {
        ASSERT_EQ(bits(float_sine(x)), library_bits(x)) << std::hexfloat << x;
        batch[filled++] = x;
        if (filled < kFloatSineBatch) continue;
        float_sine_batch(batch, got);
        for (int i = 0; i < kFloatSineBatch; ++i) ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << std::hexfloat << batch[i];
        if (avx2) {
          float_sine_batch_avx2(batch, got);
          for (int i = 0; i < kFloatSineBatch; ++i)
            ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << "AVX2 " << std::hexfloat << batch[i];
        }
#if defined(__x86_64__)
        if (fused) {
          float_sine_batch_fused(batch, got);
          for (int i = 0; i < kFloatSineBatch; ++i)
            ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << "fused " << std::hexfloat << batch[i];
        }
        if (avx512) {
          float_sine_batch_avx512(batch, got);
          for (int i = 0; i < kFloatSineBatch; ++i)
            ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << "AVX-512 " << std::hexfloat << batch[i];
        }
#endif
        filled = 0;
      }
    }
  }
  const float inf = std::numeric_limits<float>::infinity();
  const float cases[] = {
      0.0f, -0.0f, 65536.0f, std::nextafter(65536.0f, 0.0f), -65536.0f,
      // Sines next to a halfway point: the library answers.
      0x1.4fd68p-1f, 0x1.0d67a4p+0f, 0x1.6a6664p+0f,
      // Near multiples of pi and pi/2.
      3.14159274f, 6.28318548f, 1.57079637f, 4.71238899f, 355.0f, 31416.0f,
      // Where a polynomial one power shorter than float_sine_x8's rounds
      // wrong under its narrow margin.
      0x1.a19b22p-1f, 0x1.c5d2cep-1f, 0x1.41f49cp+0f, 0x1.5bff8ep+0f, 0x1.5c02dp+0f, 0x1.9e45bap+0f, 0x1.a2069p+0f,
      0x1.e04c68p+7f, 0x1.c8efd6p+8f, 0x1.51c3d2p+8f,
  };
  for (float x : cases) {
    EXPECT_EQ(bits(float_sine(x)), library_bits(x)) << std::hexfloat << x;
    EXPECT_EQ(bits(float_sine(-x)), library_bits(-x)) << std::hexfloat << -x;
  }
  // The batch, each lane on its own: one lane's case does not reach another.
  for (size_t first = 0; first < std::size(cases); first += 4) {
    float batch[kFloatSineBatch], got[kFloatSineBatch];
    for (int i = 0; i < kFloatSineBatch; ++i) {
      const float x = cases[(first + size_t(i) / 2) % std::size(cases)];
      batch[i] = i % 2 ? -x : x;
    }
    float_sine_batch(batch, got);
    for (int i = 0; i < kFloatSineBatch; ++i) EXPECT_EQ(bits(got[i]), library_bits(batch[i])) << std::hexfloat << batch[i];
    if (!avx2) continue;
    float_sine_batch_avx2(batch, got);
    for (int i = 0; i < kFloatSineBatch; ++i)
      EXPECT_EQ(bits(got[i]), library_bits(batch[i])) << "AVX2 " << std::hexfloat << batch[i];
#if defined(__x86_64__)
    if (fused) {
      float_sine_batch_fused(batch, got);
      for (int i = 0; i < kFloatSineBatch; ++i)
        EXPECT_EQ(bits(got[i]), library_bits(batch[i])) << "fused " << std::hexfloat << batch[i];
    }
    if (!avx512) continue;
    float_sine_batch_avx512(batch, got);
    for (int i = 0; i < kFloatSineBatch; ++i)
      EXPECT_EQ(bits(got[i]), library_bits(batch[i])) << "AVX-512 " << std::hexfloat << batch[i];
#endif
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float specials[kFloatSineBatch] = {inf, 1.0f, -inf, 2.0f, nan, 3.0f, 1e9f, 0.0f};
  float got[kFloatSineBatch];
  float_sine_batch(specials, got);
  for (int i = 0; i < kFloatSineBatch; ++i) {
    if (std::isnan(specials[i]) || std::isinf(specials[i])) EXPECT_TRUE(std::isnan(got[i])) << i;
    else EXPECT_EQ(bits(got[i]), library_bits(specials[i])) << i;
  }
  for (int i = 0; i < kFloatSineBatch && avx2; ++i) got[i] = 0.0f;
  if (avx2) float_sine_batch_avx2(specials, got);
  for (int i = 0; i < kFloatSineBatch && avx2; ++i) {
    if (std::isnan(specials[i]) || std::isinf(specials[i])) EXPECT_TRUE(std::isnan(got[i])) << "AVX2 " << i;
    else EXPECT_EQ(bits(got[i]), library_bits(specials[i])) << "AVX2 " << i;
  }
#if defined(__x86_64__)
  for (int i = 0; i < kFloatSineBatch && fused; ++i) got[i] = 0.0f;
  if (fused) float_sine_batch_fused(specials, got);
  for (int i = 0; i < kFloatSineBatch && fused; ++i) {
    if (std::isnan(specials[i]) || std::isinf(specials[i])) EXPECT_TRUE(std::isnan(got[i])) << "fused " << i;
    else EXPECT_EQ(bits(got[i]), library_bits(specials[i])) << "fused " << i;
  }
  for (int i = 0; i < kFloatSineBatch && avx512; ++i) got[i] = 0.0f;
  if (avx512) float_sine_batch_avx512(specials, got);
  for (int i = 0; i < kFloatSineBatch && avx512; ++i) {
    if (std::isnan(specials[i]) || std::isinf(specials[i])) EXPECT_TRUE(std::isnan(got[i])) << "AVX-512 " << i;
    else EXPECT_EQ(bits(got[i]), library_bits(specials[i])) << "AVX-512 " << i;
  }
#endif
  EXPECT_TRUE(std::isnan(float_sine(inf)));
  EXPECT_TRUE(std::isnan(float_sine(-inf)));
  EXPECT_TRUE(std::isnan(float_sine(nan)));
}

// Where the remainder by pi is smallest its pieces matter most: the floats
// next to every multiple of pi the short form takes, through the AVX2 and
// fused batches.
TEST(FloatSine, GivesTheLibrarysBitsNextToEveryMultipleOfPi) {
#if defined(__x86_64__)
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2";
  const bool fused = __builtin_cpu_supports("fma");
  float batch[kFloatSineBatch], got[kFloatSineBatch];
  int filled = 0;
  for (int k = 1; double(k) * M_PI < 65536.0; ++k) {
    const uint32_t near = bits(float(double(k) * M_PI));
    for (uint32_t u = near - 3; u <= near + 4; ++u) {
      batch[filled] = (u & 1) ? -from_bits(u) : from_bits(u);
      if (++filled < kFloatSineBatch) continue;
      filled = 0;
      float_sine_batch_avx2(batch, got);
      for (int i = 0; i < kFloatSineBatch; ++i)
        ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << "AVX2 " << std::hexfloat << batch[i];
      if (!fused) continue;
      float_sine_batch_fused(batch, got);
      for (int i = 0; i < kFloatSineBatch; ++i)
        ASSERT_EQ(bits(got[i]), library_bits(batch[i])) << "fused " << std::hexfloat << batch[i];
    }
  }
#else
  GTEST_SKIP() << "no AVX2";
#endif
}

// Every one of the 2^32 floats through the fused sines and the AVX2 ones,
// two vectors at a time as the mesh pass takes them: the same bits, a NaN
// matching any NaN. Some minutes long, so run by hand
// (--gtest_also_run_disabled_tests) after a change to either.
TEST(FloatSine, DISABLED_TheFusedSinesGiveTheAvx2BitsForEveryFloat) {
#if defined(__x86_64__)
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) GTEST_SKIP() << "no AVX2 and FMA";
  every_float_fused_and_avx2();
#else
  GTEST_SKIP() << "no AVX2";
#endif
}

}  // namespace
}  // namespace vantor
