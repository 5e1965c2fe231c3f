// The effect emitters and their wrappers from a seeded game_random: how many
// sparks each posts, from where, with which velocities and colours, and how
// many words of the generator each call takes; the wave colour field they
// sample, the palette draw, the effect time and the module's own generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game/data/data_params.h"
#include "game/flow/constants.h"
#include "render/api/effect_records.h"
#include "game/world/effect_emitters.h"
#include "platform/maths/random.h"
#include "support/random_draws.h"
#include "render/api/frame_step.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"

namespace vantor {
namespace {

namespace fc = flow_constants;

class EmitterTest : public ::testing::Test {
 protected:
  EmitterTest() {
    particle_system = reinterpret_cast<ParticleSystem*>(&stand_in_);
    effect_request_queue.clear();
    saved_scale_ = effect_scale;
    saved_detail_ = particle_detail_factor;
    effect_scale = 1.0f;
    particle_detail_factor = 1.0f;
    global_time = 0.0f;
    saved_step_ = step_length;
    mt19937_seed(&game_random(), 7);
  }
  ~EmitterTest() override {
    particle_system = nullptr;
    effect_request_queue.clear();
    global_time = fc::kEffectTimeStart;
    step_length = saved_step_;
    // Later tests of the executable emit at the density they found.
    effect_scale = saved_scale_;
    particle_detail_factor = saved_detail_;
  }
  static float brightness() {
    const EffectParams* p = effect_params_get();
    return p != nullptr ? p->effect_brightness : fc::kEffectBrightnessDefault;
  }

  uint8_t stand_in_ = 0;
  float saved_step_ = 0.0f;
  float saved_scale_ = 1.0f, saved_detail_ = 1.0f;
  const Vec4 at_{10.0f, 20.0f, 0.0f, 1.0f};
  const Vec4 red_{1.0f, 0.0f, 0.0f, 1.0f};
  const Vec4 blue_{0.0f, 0.0f, 1.0f, 1.0f};
};

TEST_F(EmitterTest, EachEmitterPostsItsNumberOfSparksFromThePoint) {
  enum Kind { kBurst, kSmall, kColoured, kBlend, kPair, kPalette };
  struct Case {
    Kind kind;
    int32_t count;
    size_t posted;
  };
  const Case cases[] = {
      {kBurst, 0, 12},     {kBurst, -4, 12},    {kBurst, 23, 12},    {kBurst, 24, 24},   {kBurst, 35, 24},
      {kSmall, 0, 6},      {kSmall, 24, 12},    {kSmall, 36, 18},    {kColoured, 11, 0}, {kColoured, 12, 12},
      {kColoured, 23, 12}, {kColoured, 24, 24}, {kBlend, 11, 0},     {kBlend, 23, 12},   {kPair, 0, 0},
      {kPair, -1, 0},      {kPair, 1, 2},       {kPair, 5, 10},      {kPalette, 24, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " count " << c.count);
    effect_request_queue.clear();
    switch (c.kind) {
      case kBurst: effect_burst_emit(&at_, 30.0f, c.count); break;
      case kSmall: effect_burst_emit_small(&at_, 30.0f, c.count); break;
      case kColoured: effect_burst_emit_coloured(&at_, 30.0f, c.count, &red_); break;
      case kBlend: effect_burst_emit_blend(&at_, 30.0f, c.count, &red_, &blue_); break;
      case kPair: effect_pair_emit(&at_, 30.0f, c.count); break;
      case kPalette: effect_emit_palette(&at_, 30.0f, c.count); break;
    }
    ASSERT_EQ(effect_request_queue.size(), c.posted);
    Vec4 sum{};
    for (const EffectRequest& r : effect_request_queue) {
      EXPECT_EQ(r.position.x, at_.x);
      EXPECT_EQ(r.position.y, at_.y);
      EXPECT_EQ(r.velocity.w, 0.0f);
      EXPECT_LE(std::sqrt(r.velocity.x * r.velocity.x + r.velocity.y * r.velocity.y + r.velocity.z * r.velocity.z),
                30.0f * fc::kBallRadiusFactor * 1.0001f);
      sum.x += r.velocity.x, sum.y += r.velocity.y, sum.z += r.velocity.z;
      if (c.kind == kColoured) {
        EXPECT_EQ(r.colour.x, 1.0f);
      }
      if (c.kind == kBlend) {
        // Between the two colours (each times the brightness).
        EXPECT_NEAR(r.colour.x + r.colour.z, brightness(), 1e-5f);
        EXPECT_EQ(r.colour.y, 0.0f);
      }
    }
    // Every velocity comes with its negation: the burst does not drift.
    EXPECT_NEAR(sum.x, 0.0f, 1e-3f);
    EXPECT_NEAR(sum.y, 0.0f, 1e-3f);
    EXPECT_NEAR(sum.z, 0.0f, 1e-3f);
  }
}

TEST_F(EmitterTest, TheEffectDensityScalesTheNumberAndNoSystemPostsNothing) {
  particle_detail_factor = 0.5f;
  effect_burst_emit_coloured(&at_, 30.0f, 48, &red_);
  EXPECT_EQ(effect_request_queue.size(), 24u);
  effect_request_queue.clear();
  particle_system = nullptr;
  effect_burst_emit(&at_, 30.0f, 48);
  EXPECT_TRUE(effect_request_queue.empty());
}

TEST_F(EmitterTest, TheRingThrowsThreeSparksASectorInTheTransformsPlane) {
  struct Case {
    int32_t count;
    int32_t sectors;
  };
  const Case cases[] = {{2, 0}, {3, 1}, {7, 2}, {30, 10}};
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 5.0f, m.m[3][1] = 6.0f, m.m[3][2] = 7.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    effect_request_queue.clear();
    // The spread draw, then three fractions a ring, three rings a sector.
    EXPECT_EQ(test::game_random_draws([&] { effect_ring_emit(&m, 0.0f, c.count, &red_, &blue_); }), 1u + 9u * c.sectors);
    ASSERT_EQ(effect_request_queue.size(), size_t(3 * c.sectors));
    for (size_t i = 0; i < effect_request_queue.size(); ++i) {
      const EffectRequest& r = effect_request_queue[i];
      EXPECT_EQ(r.position.x, 5.0f);
      EXPECT_EQ(r.position.z, 7.0f);
      // Speeds near the ring's (the jitter adds up to its amplitude to x, y
      // and z alike).
      const int ring = int(i % 3);
      const float speed = std::hypot(r.velocity.x, r.velocity.y);
      EXPECT_NEAR(speed, fc::kRingSpeeds[ring], 2.0f * fc::kRingJitter[ring]) << i;
      EXPECT_LE(std::fabs(r.velocity.z), fc::kRingJitter[ring]);
      EXPECT_EQ(r.velocity.w, fc::kRingFill);
    }
  }
  // Turning the transform turns the ring; moving it moves only the start.
  effect_request_queue.clear();
  mt19937_seed(&game_random(), 3);
  effect_ring_emit(&m, 0.0f, 3, &red_, &blue_);
  const std::vector<EffectRequest> flat = effect_request_queue;
  Mat44 turned;
  const Vec4 axis{1.0f, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&turned, &axis, 1.5707964f);
  turned.m[3][0] = 50.0f;
  effect_request_queue.clear();
  mt19937_seed(&game_random(), 3);
  effect_ring_emit(&turned, 0.0f, 3, &red_, &blue_);
  ASSERT_EQ(effect_request_queue.size(), flat.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    EXPECT_EQ(effect_request_queue[i].position.x, 50.0f);
    EXPECT_NEAR(effect_request_queue[i].velocity.x, flat[i].velocity.x, 1e-4f);
    EXPECT_NEAR(std::hypot(effect_request_queue[i].velocity.y, effect_request_queue[i].velocity.z),
                std::hypot(flat[i].velocity.y, flat[i].velocity.z), 1e-3f);
  }
}

TEST_F(EmitterTest, TheBurstWrappersBlendTheColoursTheyFormAndOnlyThePaletteOnesDrawOne) {
  BurstRecord record;
  record.count = 24;
  record.speed = 30.0f;
  const float first[4] = {1.0f, 0.5f, 0.5f, 2.0f}, second[4] = {0.5f, 0.5f, 1.0f, 0.5f};
  std::copy(first, first + 4, record.first_colour);
  std::copy(second, second + 4, record.second_colour);
  // The record's own colours, each times its brightness.
  const Vec4 a{2.0f, 1.0f, 1.0f, 1.0f}, b{0.25f, 0.25f, 0.5f, 1.0f};
  mt19937_seed(&game_random(), 11);
  effect_request_queue.clear();
  effect_burst_emit_blend(&at_, 30.0f, 24, &a, &b);
  const std::vector<EffectRequest> blended = effect_request_queue;
  ASSERT_EQ(blended.size(), 24u);
  mt19937_seed(&game_random(), 11);
  effect_request_queue.clear();
  ASSERT_EQ(record.play(&at_), 1);  // the record's play is the record wrapper
  ASSERT_EQ(effect_request_queue.size(), blended.size());
  for (size_t i = 0; i < blended.size(); ++i) {
    EXPECT_EQ(effect_request_queue[i].velocity.x, blended[i].velocity.x) << i;
    EXPECT_EQ(effect_request_queue[i].colour.z, blended[i].colour.z) << i;
  }
  // The palette ones draw their colour first, then burst in it alone.
  for (int which : {1, 2}) {
    SCOPED_TRACE(which);
    mt19937_seed(&game_random(), 11);
    (void)mt19937_next(&game_random());
    effect_request_queue.clear();
    effect_burst_emit_blend(&at_, 30.0f, 24, &a, &b);
    const std::vector<EffectRequest> after_draw = effect_request_queue;
    mt19937_seed(&game_random(), 11);
    effect_request_queue.clear();
    if (which == 1) effect_emit_record_palette(&record, &at_);
    if (which == 2) effect_emit_palette(&at_, 30.0f, 24);
    ASSERT_EQ(effect_request_queue.size(), after_draw.size());
    for (size_t i = 0; i < after_draw.size(); ++i) {
      EXPECT_EQ(effect_request_queue[i].velocity.x, after_draw[i].velocity.x) << i;
      EXPECT_EQ(effect_request_queue[i].colour.y, effect_request_queue[0].colour.y) << i;
    }
  }
  // The ring wrapper draws the colour, then rings.
  Mat44 m;
  mat44_identity(&m);
  EXPECT_EQ(test::game_random_draws([&] { effect_emit_palette_ring(&m, 0.0f, 3); }), 1u + 1u + 9u);
}

TEST_F(EmitterTest, AnEmitterWithNoSparksStillTakesItsColourSamples) {
  // The spread draw of the colour pair comes before the count is known.
  EXPECT_EQ(test::game_random_draws([&] { effect_pair_emit(&at_, 30.0f, 0); }), 1u);
  EXPECT_EQ(test::game_random_draws([&] { effect_burst_emit_coloured(&at_, 30.0f, 11, &red_); }), 0u);
  // A speed of 0 still draws the ball's vectors.
  EXPECT_GE(test::game_random_draws([&] { effect_burst_emit(&at_, 0.0f, 12); }), 1u + 3u + 2u);
  for (const EffectRequest& r : effect_request_queue) EXPECT_EQ(r.velocity.x, 0.0f);
}

TEST_F(EmitterTest, TheWaveFieldBlendsThePaletteByTheLightsDistances) {
  Vec4 average{};
  for (int i = 0; i < 6; ++i) {
    average.x += effect_palette.red[i] / 6.0f;
    average.y += effect_palette.green[i] / 6.0f;
    average.z += effect_palette.blue[i] / 6.0f;
  }
  struct Case {
    float time;
    Vec4 point;
    uint8_t clamp;
    float saturation;
  };
  const Case cases[] = {{0.0f, {0.0f, fc::kFieldRadius, 0.0f, 1.0f}, 0, 1.0f},
                        {2.5f, {0.0f, fc::kFieldRadius, 0.0f, 1.0f}, 0, 1.0f},
                        {0.0f, {0.0f, fc::kFieldRadius, 0.0f, 1.0f}, 1, 1.0f}};
  for (const Case& c : cases) {
    global_time = c.time;
    Vec4 out;
    wave_vectors_compute(&out, &c.point, 0.0f, c.clamp, c.saturation);
    // The circle's centre is equally far from every light.
    EXPECT_NEAR(out.x, average.x, 1e-4f);
    EXPECT_NEAR(out.y, average.y, 1e-4f);
    EXPECT_NEAR(out.z, average.z, 1e-4f);
    EXPECT_NEAR(out.w, 1.0f, 1e-5f);
  }
  // Near one light its colour wins.
  global_time = 0.0f;
  const Vec4 near_light{fc::kFieldRadius, fc::kFieldRadius + 0.01f, 0.0f, 1.0f};
  Vec4 out;
  wave_vectors_compute(&out, &near_light, 0.0f, 0, 1.0f);
  EXPECT_NEAR(out.x, effect_palette.red[0], 1e-3f);
  // Saturation 0 is the grey; the fourth component never changes.
  Vec4 c{0.5f, 0.25f, 1.0f, 0.75f};
  colour_saturation_apply(&c, 0.0f);
  EXPECT_EQ(c.x, c.y);
  EXPECT_EQ(c.y, c.z);
  EXPECT_EQ(c.w, 0.75f);
}

TEST_F(EmitterTest, TheWaveFieldIsTheOneLightAtATimeSumsBitForBit) {
  // Seeded points over and off the field, on a light, at its centre and
  // far out; times and phases large and small, and not numbers; palettes
  // of the load and of draws.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const EffectPalette loaded = effect_palette;
  mt19937_seed(&game_random(), 21);
  const auto draw = [](float range) { return (float(mt19937_next(&game_random())) / 4294967296.0f - 0.5f) * range; };
  int checked = 0;
  for (int round = 0; round < 600; ++round) {
    if (round % 100 == 50)
      for (int i = 0; i < 6; ++i)
        effect_palette.red[i] = draw(4.0f), effect_palette.green[i] = draw(2.0f), effect_palette.blue[i] = draw(1.0f);
    Vec4 point{draw(2000.0f), draw(2000.0f), draw(200.0f), 1.0f + draw(4.0f)};
    float phase = draw(40.0f);
    global_time = draw(round < 300 ? 20.0f : 2.0e6f);
    switch (round % 12) {
      case 1: point = Vec4{0.0f, fc::kFieldRadius, 0.0f, 1.0f}; break;
      case 2: {
        // On the first light.
        global_time = 0.0f, phase = 0.0f;
        point = Vec4{fc::kFieldRadius, fc::kFieldRadius, 0.0f, 1.0f};
        break;
      }
      case 3: point.x = 1.0e30f; break;
      case 4: phase = nan; break;
      case 5: point.y = inf; break;
      case 6: global_time = -0.0f, phase = -0.0f; break;
      case 7: point.z = 0.0f, point.w = 1.0f; break;
      default: break;
    }
    const uint8_t clamp = uint8_t(round % 3 == 0);
    const float saturation = round % 4 == 1 ? draw(3.0f) : 1.0f;
    Vec4 fast, plain;
    wave_vectors_compute(&fast, &point, phase, clamp, saturation);
    wave_vectors_compute_plain(&plain, &point, phase, clamp, saturation);
    ASSERT_EQ(std::memcmp(&fast, &plain, sizeof fast), 0)
        << "round " << round << ": " << fast.x << " " << fast.y << " " << fast.z << " " << fast.w << " against "
        << plain.x << " " << plain.y << " " << plain.z << " " << plain.w;
    ++checked;
  }
  effect_palette = loaded;
  EXPECT_EQ(checked, 600);
}

TEST_F(EmitterTest, ThePaletteDrawTheEffectTimeAndTheOwnGenerator) {
  // The palette colour of a draw r is the one of r + 6.
  mt19937_seed(&game_random(), 5);
  RandomMt19937 copy = game_random();
  const uint32_t r = mt19937_next(&copy);
  Vec4 colour;
  palette_colour_random(&colour, 0.5f);
  EXPECT_EQ(colour.x, effect_palette.red[r % 6u]);
  EXPECT_EQ(colour.z, effect_palette.blue[r % 6u]);
  EXPECT_EQ(colour.w, 0.5f);
  // The effect time moves on by the step length times the rate.
  step_length = 0.25f;
  global_time = 1.0f;
  global_time_advance();
  EXPECT_FLOAT_EQ(global_time, 1.0f + 0.25f * fc::kEffectTimeRate);
  // The module's generator: inside the ball, zero for radius 0, and
  // game_random untouched.
  EXPECT_EQ(test::game_random_draws([] {
              for (int i = 0; i < 50; ++i) {
                Vec4 v;
                random_in_ball_lcg(&v, 3.0f);
                EXPECT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 3.0f);
                EXPECT_EQ(v.w, 0.0f);
              }
            }),
            0u);
  Vec4 zero;
  random_in_ball_lcg(&zero, 0.0f);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
}

// The two-colour burst against its plain form, a draw and a post a spark, for
// counts about its batches and with no system, on a full queue and on one
// with room: the same requests, in order, and the generator left the same.
TEST_F(EmitterTest, TheTwoColourBurstPostsWhatASparkAtATimeWould) {
  const Vec4 queued{9.0f, 9.0f, 9.0f, 9.0f};
  for (int32_t count : {0, 1, 2, 63, 64, 65, 130, 320}) {
    for (bool system : {true, false}) {
      SCOPED_TRACE(::testing::Message() << count << " " << system);
      particle_system = system ? reinterpret_cast<ParticleSystem*>(&stand_in_) : nullptr;
      mt19937_seed(&game_random(), uint32_t(count) + 3);
      for (int32_t i = 0; i < count % 7; ++i) mt19937_next(&game_random());
      const RandomMt19937 start = game_random();
      effect_request_queue.assign(3, EffectRequest{queued, queued, queued});
      // Odd counts find the queue full, even ones with room to spare.
      if (count % 2) effect_request_queue.shrink_to_fit();
      else effect_request_queue.reserve(400);
      std::vector<EffectRequest> expected = effect_request_queue;
      const float scale = 0.75f;
      const int32_t n = int32_t(float(count) * particle_emit_scale_get());
      for (int32_t i = 0; i < n; ++i) {
        Vec4 v;
        random_vector_in_sphere(&v, &game_random(), fc::kTwoColourBurstSpeed * scale);
        v.w = 0.0f;
        if (system) expected.push_back(EffectRequest{at_, v, (i & 1) ? blue_ : red_});
      }
      const RandomMt19937 after = game_random();
      game_random() = start;
      effect_burst_two_colour(&at_, count, &red_, &blue_, scale);
      ASSERT_EQ(effect_request_queue.size(), expected.size());
      EXPECT_EQ(std::memcmp(effect_request_queue.data(), expected.data(), expected.size() * sizeof(EffectRequest)), 0);
      EXPECT_EQ(game_random().index, after.index);
      EXPECT_EQ(std::memcmp(game_random().words, after.words, sizeof after.words), 0);
    }
  }
}

// The coloured burst against its plain form, a draw and a post a spark, on
// seeded counts (some past a batch of draws), speeds and scales, with and
// without a system, on a full queue and on one with room: the same requests
// in order after those already queued, and the generator left the same.
TEST_F(EmitterTest, TheColouredBurstPostsWhatAPostASparkWould) {
  const Vec4 queued{9.0f, 9.0f, 9.0f, 9.0f};
  RandomMt19937 cases;
  mt19937_seed(&cases, 41);
  for (int32_t round = 0; round < 60; ++round) {
    const int32_t count = int32_t(mt19937_next(&cases) % (round % 4 == 3 ? 500 : 100));
    const float speed = float(mt19937_next(&cases) % 4000) * 0.0173f - 3.0f;
    const bool system = round % 5 != 4;
    particle_detail_factor = (round % 3 == 0) ? 0.5f : 1.0f;
    SCOPED_TRACE(::testing::Message() << round << " " << count << " " << speed << " " << system);
    const Vec4 at{float(round) - 30.5f, -0.0f, 1e-3f * float(count), 1.0f};
    const Vec4 tint{0.25f, 0.5f, float(round) / 64.0f, 0.75f};
    mt19937_seed(&game_random(), uint32_t(round) * 7u + 1u);
    const RandomMt19937 start = game_random();
    particle_system = system ? reinterpret_cast<ParticleSystem*>(&stand_in_) : nullptr;
    effect_request_queue.assign(size_t(round % 4), EffectRequest{queued, queued, queued});
    std::vector<EffectRequest> expected = effect_request_queue;
    const int32_t n = int32_t(float(count) * particle_emit_scale_get());
    if (n >= 12) {
      for (int32_t volley = 0; volley < n / 12; ++volley) {
        Vec4 v;
        random_vector_in_sphere(&v, &game_random(), fc::kBallRadiusFactor * speed);
        const Vec4 axes[6] = {{v.x, v.y, v.z, 0.0f}, {v.y, v.x, v.z, 0.0f}, {v.x, v.z, v.y, 0.0f},
                              {v.y, v.z, v.x, 0.0f}, {v.z, v.x, v.y, 0.0f}, {v.z, v.y, v.x, 0.0f}};
        for (const Vec4& a : axes) effect_request_post(&at, &a, &tint);
        for (const Vec4& a : axes) {
          const Vec4 negated{-a.x, -a.y, -a.z, 0.0f};
          effect_request_post(&at, &negated, &tint);
        }
      }
      expected = effect_request_queue;
    }
    const RandomMt19937 after = game_random();
    game_random() = start;
    effect_request_queue.assign(size_t(round % 4), EffectRequest{queued, queued, queued});
    // Odd rounds find the queue full, even ones with room to spare.
    if (round % 2) effect_request_queue.shrink_to_fit();
    else effect_request_queue.reserve(600);
    effect_burst_emit_coloured(&at, speed, count, &tint);
    ASSERT_EQ(effect_request_queue.size(), expected.size());
    if (!expected.empty()) {
      EXPECT_EQ(std::memcmp(effect_request_queue.data(), expected.data(), expected.size() * sizeof(EffectRequest)), 0);
    }
    EXPECT_EQ(game_random().index, after.index);
    EXPECT_EQ(std::memcmp(game_random().words, after.words, sizeof after.words), 0);
  }
}

}  // namespace
}  // namespace vantor
