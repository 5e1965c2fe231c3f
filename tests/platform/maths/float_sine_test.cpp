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

TEST(FloatSine, GivesTheLibrarysBitsEverywhere) {
  // The AVX2 and AVX-512 batches are tested where the processor has them.
#if defined(__x86_64__)
  const bool avx2 = __builtin_cpu_supports("avx2");
  const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
#else
  const bool avx2 = false;
  [[maybe_unused]] const bool avx512 = false;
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

}  // namespace
}  // namespace vantor
