#include "platform/maths/random.h"

#include "platform/maths/fma_paths.h"
#include "platform/maths/random_many.h"
#include "platform/system/layer_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace vantor {
namespace {

RandomMt19937 seeded(uint32_t seed) {
  RandomMt19937 g{};
  mt19937_rewind(&g);
  mt19937_seed(&g, seed);
  return g;
}

TEST(RandomMt19937, MatchesReferenceOutputs) {
  RandomMt19937 g = seeded(5489);
  const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
  for (uint32_t v : first) EXPECT_EQ(mt19937_next(&g), v);
  for (int i = 5; i < 9999; ++i) mt19937_next(&g);
  EXPECT_EQ(mt19937_next(&g), 4123659995u);  // the published 10,000th output

  RandomMt19937 one = seeded(1);
  EXPECT_EQ(mt19937_next(&one), 1791095845u);

  // Across several regenerations, against the standard library's generator.
  RandomMt19937 mine = seeded(0xC0FFEEu);
  std::mt19937 reference(0xC0FFEEu);
  for (int i = 0; i < 3 * 624 + 5; ++i) ASSERT_EQ(mt19937_next(&mine), reference()) << i;
}

TEST(RandomMt19937, SeedLeavesVectorUsedUpAndUnseededGivesZero) {
  RandomMt19937 g = seeded(42);
  EXPECT_EQ(g.index, 624);
  mt19937_next(&g);
  EXPECT_EQ(g.index, 1);

  RandomMt19937 zero{};
  mt19937_rewind(&zero);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(mt19937_next(&zero), 0u);
}

TEST(RandomMt19937, GameRandomStartsRewound) {
  EXPECT_EQ(game_random().index, 0);
  EXPECT_EQ(&game_random(), &game_random());
}

TEST(RandomHelpers, SignedFractionEnds) {
  EXPECT_EQ(random_signed_fraction(0u), -1.0f);
  EXPECT_EQ(random_signed_fraction(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(random_signed_fraction(0x80000000u), 0.0f);
}

TEST(RandomHelpers, DrawOrderAndScale) {
  RandomMt19937 g = seeded(7), h = seeded(7);
  const float a = random_signed_fraction(mt19937_next(&h));
  const float b = random_signed_fraction(mt19937_next(&h));
  const float c = random_signed_fraction(mt19937_next(&h));
  Vec4 v{9, 9, 9, 9};
  random_vector(&v, &g, 2.5f);
  EXPECT_EQ(v.z, a * 2.5f);
  EXPECT_EQ(v.y, b * 2.5f);
  EXPECT_EQ(v.x, c * 2.5f);
  EXPECT_EQ(v.w, 0.0f);

  EXPECT_EQ(random_float_scaled(&g, 3.0f), random_signed_fraction(mt19937_next(&h)) * 3.0f);

  random_vector(&v, &g, 0.0f);
  EXPECT_EQ(v.x, 0.0f); EXPECT_EQ(v.y, 0.0f); EXPECT_EQ(v.z, 0.0f); EXPECT_EQ(v.w, 0.0f);
  for (int i = 0; i < 3; ++i) mt19937_next(&h);
  EXPECT_EQ(mt19937_next(&g), mt19937_next(&h));  // three draws consumed
}

TEST(RandomHelpers, UptoTakesOneDrawAndStaysBelowTheLimit) {
  RandomMt19937 g = seeded(11), h = seeded(11);
  EXPECT_EQ(random_float_upto(&g, 0.0f), 0.0f);
  mt19937_next(&h);
  EXPECT_EQ(mt19937_next(&g), mt19937_next(&h));  // one draw
  for (int i = 0; i < 1000; ++i) {
    const float f = random_float_upto(&g, 2.0f);
    EXPECT_EQ(f, random_float_upto(&h, 2.0f));
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 2.0f);
  }
  // The largest word still falls short of the limit.
  EXPECT_LT(float(0xFFFFFFFFu) * kWordToUnit, 1.0f);
}

TEST(RandomHelpers, InSphereStaysInsideRadius) {
  RandomMt19937 g = seeded(99), h = seeded(99);
  Vec4 v;
  random_vector_in_sphere(&v, &g, 0.0f);
  EXPECT_EQ(v.x, 0.0f); EXPECT_EQ(v.y, 0.0f); EXPECT_EQ(v.z, 0.0f); EXPECT_EQ(v.w, 0.0f);
  const uint32_t next = mt19937_next(&g);
  int used = 0;
  while (used < 100 && mt19937_next(&h) != next) ++used;
  EXPECT_GE(used, 3);  // at least three draws
  EXPECT_EQ(used % 3, 0);

  for (int i = 0; i < 2000; ++i) {
    random_vector_in_sphere(&v, &g, 4.0f);
    ASSERT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 4.0f * (1.0f + 1e-6f));
    ASSERT_EQ(v.w, 0.0f);
  }
}

TEST(RandomHelpers, TheFusedVectorsAreTheBitsOfThePlainOnes) {
  // Seeded generators and scales, each draw on both paths from the same state.
  std::mt19937 pick(94);
  std::uniform_real_distribution<float> scale(-50.0f, 50.0f);
  auto bits = [](const Vec4& v) {
    return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                 std::bit_cast<uint32_t>(v.z), std::bit_cast<uint32_t>(v.w)};
  };
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const uint32_t seed = uint32_t(pick());
    RandomMt19937 plain = seeded(seed), fused = seeded(seed);
    for (int k = 0; k < 400; ++k) {
      const float s = scale(pick);
      const bool sphere = pick() % 2 != 0;
      Vec4 a, b;
      fma_paths_allowed = 0;
      sphere ? random_vector_in_sphere(&a, &plain, s) : random_vector(&a, &plain, s);
      fma_paths_allowed = 1;
      sphere ? random_vector_in_sphere(&b, &fused, s) : random_vector(&b, &fused, s);
      ASSERT_EQ(bits(a), bits(b)) << k;
      ASSERT_EQ(plain.index, fused.index) << k;
    }
  }
}

// The generator worked one word at a time, as first written.
struct PlainTwister {
  uint32_t w[624];
  int32_t index;
  uint32_t next() {
    auto twist = [](uint32_t partner, uint32_t hi, uint32_t lo) {
      const uint32_t y = (hi & 0x80000000u) | (lo & 0x7FFFFFFFu);
      return partner ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    };
    if (!(index < 624)) {
      for (int k = 0; k < 623; ++k) w[k] = twist(w[(k + 397) % 624], w[k], w[k + 1]);
      w[623] = twist(w[396], w[623], w[0]);
      index = 0;
    }
    uint32_t y = w[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }
  void in_sphere(Vec4* out, float radius) {
    float x, y, z;
    do {
      z = std::fma(float(next()), kWordToFraction, -1.0f);
      y = std::fma(float(next()), kWordToFraction, -1.0f);
      x = std::fma(float(next()), kWordToFraction, -1.0f);
    } while (x * x + y * y + z * z + 0.0f * 0.0f > 1.0f);
    *out = Vec4{x * radius, y * radius, z * radius, 0.0f * radius};
  }
};

bool same_bits(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Seeded states (seeded, or any words from any read index) drawn through
// several refills by words and points in the ball, against the plain
// generator: the same words, points and state after every draw.
TEST(RandomMt19937, WordsAndPointsInTheBallAreThoseOfThePlainGenerator) {
  std::mt19937 pick(2718);
  std::uniform_real_distribution<float> radius(-60.0f, 60.0f);
  for (int fused : {0, 1}) {
    fma_paths_allowed = uint8_t(fused);
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE(i);
      RandomMt19937 g = seeded(uint32_t(pick()));
      if (i % 2 != 0) {
        for (uint32_t& word : g.words) word = uint32_t(pick());
        g.index = int32_t(pick() % 625);
      }
      PlainTwister p;
      std::copy(std::begin(g.words), std::end(g.words), p.w);
      p.index = g.index;
      for (int k = 0; k < 1500; ++k) {
        if (pick() % 3 == 0) {
          ASSERT_EQ(mt19937_next(&g), p.next()) << k;
        } else {
          const float r = k % 50 == 0 ? std::nanf("") : radius(pick);
          Vec4 a, b;
          random_vector_in_sphere(&a, &g, r);
          p.in_sphere(&b, r);
          ASSERT_TRUE(same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z) && same_bits(a.w, b.w))
              << k;
        }
        ASSERT_EQ(g.index, p.index) << k;
      }
      ASSERT_TRUE(std::equal(std::begin(g.words), std::end(g.words), p.w));
    }
  }
  fma_paths_allowed = 1;
}

// Runs of points drawn at once, of every length up to a few refills' worth,
// from seeded states and from any words at any read index (near the end of
// the words among them), on both paths: the points and the state of as many
// single draws of the plain generator.
TEST(RandomMt19937, PointsDrawnManyAtOnceAreThoseOfSingleDraws) {
  std::mt19937 pick(31337);
  std::uniform_real_distribution<float> radius(-60.0f, 60.0f);
  std::vector<Vec4> a(400), b(400);
  const bool saved = random_eight_lanes;
  for (int path : {0, 1, 2}) {
    fma_paths_allowed = uint8_t(path != 0);
    random_eight_lanes = path == 2 && saved;
    for (int i = 0; i < 60; ++i) {
      SCOPED_TRACE(i);
      RandomMt19937 g = seeded(uint32_t(pick()));
      if (i % 2 != 0) for (uint32_t& word : g.words) word = uint32_t(pick());
      g.index = i % 3 == 0 ? int32_t(600 + pick() % 25) : int32_t(pick() % 625);
      PlainTwister p;
      std::copy(std::begin(g.words), std::end(g.words), p.w);
      p.index = g.index;
      for (int k = 0; k < 30; ++k) {
        const int32_t count = k % 10 == 9 ? int32_t(pick() % 400) : int32_t(pick() % 20);
        const float r = k % 13 == 5 ? std::nanf("") : radius(pick);
        random_vectors_in_sphere(a.data(), count, &g, r);
        for (int32_t n = 0; n < count; ++n) p.in_sphere(&b[n], r);
        for (int32_t n = 0; n < count; ++n)
          ASSERT_TRUE(same_bits(a[n].x, b[n].x) && same_bits(a[n].y, b[n].y) && same_bits(a[n].z, b[n].z) &&
                      same_bits(a[n].w, b[n].w))
              << k << " " << n;
        ASSERT_EQ(g.index, p.index) << k;
        ASSERT_EQ(mt19937_next(&g), p.next()) << k;
      }
      ASSERT_TRUE(std::equal(std::begin(g.words), std::end(g.words), p.w));
    }
  }
  fma_paths_allowed = 1;
  random_eight_lanes = saved;
}

// The words twisted eight at a time and four at a time, from seeded states
// and from any words, through several refills: those of the plain generator.
TEST(RandomMt19937, EightWordsATwistAreThoseOfOneAtATime) {
  std::mt19937 pick(4242);
  const bool saved = random_eight_lanes;
  for (bool eight : {false, true}) {
    random_eight_lanes = eight;
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(::testing::Message() << eight << " " << i);
      RandomMt19937 g = seeded(uint32_t(pick()));
      if (i % 2 != 0) for (uint32_t& word : g.words) word = uint32_t(pick());
      g.index = int32_t(pick() % 625);
      PlainTwister p;
      std::copy(std::begin(g.words), std::end(g.words), p.w);
      p.index = g.index;
      for (int k = 0; k < 4 * 624; ++k) ASSERT_EQ(mt19937_next(&g), p.next()) << k;
      ASSERT_TRUE(std::equal(std::begin(g.words), std::end(g.words), p.w));
    }
  }
  random_eight_lanes = saved;
}

// A seeding put off to the first draw, over many seeds, one generator
// seeded again and again (some times not drawn from, some times copied
// before its first draw), drawn by words, vectors and points in the ball:
// the draws and state of a plain seeding.
TEST(RandomMt19937, DeferredSeedingDrawsAsThePlainSeeding) {
  std::mt19937 pick(6061);
  RandomMt19937 deferred{};
  mt19937_rewind(&deferred);
  Vec4 a[40], b[40];
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    const uint32_t seed = i == 0 ? 0u : i == 1 ? 0xFFFFFFFFu : uint32_t(pick());
    RandomMt19937 plain = seeded(seed);
    mt19937_seed_deferred(&deferred, seed);
    RandomMt19937 copy = deferred;
    RandomMt19937& g = i % 3 == 0 ? copy : deferred;
    const int draws = i % 4 == 0 ? 0 : int(pick() % 700);
    for (int k = 0; k < draws; ++k) {
      switch (pick() % 4) {
        case 0:
          ASSERT_EQ(mt19937_next(&g), mt19937_next(&plain)) << k;
          break;
        case 1:
          random_vector(&a[0], &g, 3.0f);
          random_vector(&b[0], &plain, 3.0f);
          ASSERT_EQ(std::memcmp(&a[0], &b[0], sizeof(Vec4)), 0) << k;
          break;
        case 2:
          random_vector_in_sphere(&a[0], &g, 7.0f);
          random_vector_in_sphere(&b[0], &plain, 7.0f);
          ASSERT_EQ(std::memcmp(&a[0], &b[0], sizeof(Vec4)), 0) << k;
          break;
        default: {
          const int32_t count = int32_t(pick() % 40);
          random_vectors_in_sphere(a, count, &g, 2.0f);
          random_vectors_in_sphere(b, count, &plain, 2.0f);
          ASSERT_EQ(std::memcmp(a, b, sizeof(Vec4) * size_t(count)), 0) << k;
        }
      }
    }
    if (draws == 0) continue;
    ASSERT_EQ(g.index, plain.index);
    ASSERT_TRUE(std::equal(std::begin(g.words), std::end(g.words), plain.words));
  }
}

}  // namespace
}  // namespace vantor
