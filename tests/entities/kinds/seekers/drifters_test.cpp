// The drifting seeker, the spiral orbiter, the spiked seeker and the
// shielded ring: set-up draws, the steering bands, the shared outlines, the
// draw with a stale shape, the spiral's floor, the push of a harmless hit
// and the ring's front cone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/seekers/drifting_seeker.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/kinds/seekers/shielded_ring.h"
#include "entities/kinds/seekers/spiked_seeker.h"
#include "entities/kinds/seekers/spiral_orbiter.h"
#include "entities/kinds/kinds_fixture.h"
#include "seeker_checks.h"
#include "entities/batch_device.h"
#include "render/batches/constants.h"
#include "render/batches/shape_sets.h"

namespace vantor {
namespace {

namespace sc = seeker_constants;

using test::expect_vec;
using test::turned;
using test::unit;

using DriftingKindTest = test::KindTest;

TEST_F(DriftingKindTest, TheDrifterLeavesOnItsHeadingWithDrawnPhaseAndSpinSense) {
  const Vec4 at{0, 0, 0, 1};
  for (uint32_t seed : {2u, 5u, 9u, 12u}) {
    mt19937_seed(&game_random(), seed);
    RandomMt19937 copy = game_random();
    const float phase = sc::kDrifterAngleBase * unit(mt19937_next(&copy));
    const float sign = (mt19937_next(&copy) & 1u) ? sc::kDrifterAltSpin : 1.0f;
    const Vec4 start = WorldObject(&at, 0, "").direction;
    EntityKind14* d = entity_kind14_setup(entity_kind14_allocate(), &at, 1.5707963f, 60.0f);
    EXPECT_FLOAT_EQ(d->spin_phase, phase);
    EXPECT_EQ(d->spin_sign, sign);
    expect_vec(d->velocity, {0, 60.0f * sc::kDrifterLaunchFactor, 0, 0}, 1e-3f);
    expect_vec(d->direction, turned(start, 1.5707963f));  // the start facing turned by the heading
    EXPECT_EQ(d->flags & sc::kDrifterFlags, sc::kDrifterFlags);
    EXPECT_EQ(d->start_delay, sc::kDrifterStartDelay);
    EXPECT_EQ(d->pulse, 1.0f);
    EXPECT_EQ(d->outline_points, kind14_outline);
    EXPECT_EQ(d->outline_point_count, 24);
  }
  // One closed twelve-sided outline for the kind.
  EXPECT_EQ(kind14_outline_built, 1);
  EXPECT_NEAR(kind14_outline[0][0], sc::kDrifterOutlineRadius, 1e-5f);
  EXPECT_NEAR(kind14_outline[23][0], sc::kDrifterOutlineRadius, 1e-4f);
  kind14_outline[0][2] = 7.0f;  // a second object does not rebuild it
  new EntityKind14(&at, 0.0f, 0.0f);
  EXPECT_EQ(kind14_outline[0][2], 7.0f);
  kind14_outline[0][2] = 0.0f;
}

TEST_F(DriftingKindTest, TheDrifterCoastsThenPullsOnlyInsideItsRangeAndDamps) {
  const Vec4 at{0, 0, 0, 1};
  auto* d = new EntityKind14(&at, 0.0f, 0.0f);
  Participant* p = participant(Vec4{100, 0, 0, 1});
  d->start_delay = 1.0f / 60.0f;
  d->velocity = Vec4{5, 0, 0, 0};
  d->update();  // the delay ends: the flag goes, no steering yet
  EXPECT_FALSE(d->flags & sc::kDrifterCoasting);
  EXPECT_FLOAT_EQ(d->velocity.x, 5.0f);
  expect_vec(d->wander, {0, 0, 0, 0});
  EXPECT_NEAR(d->pulse, 1.0f + sc::kDrifterPulseAmplitude * std::cos(d->spin_phase), 1e-6f);
  struct Case {
    float distance;
    bool pulled;
  } cases[] = {{100.0f, true}, {sc::kDrifterAttractionRange, false}, {1.0f, true}};
  for (const Case& c : cases) {
    p->position = Vec4{c.distance, 0, 0, 1};
    d->position = at;
    d->velocity = Vec4{};
    d->wander_timer = 0.0f;
    RandomMt19937 copy = game_random();
    Vec4 wander;
    random_vector(&wander, &copy, sc::kDrifterDrift);
    d->update();
    const Vec4 pull{c.pulled ? sc::kDrifterAttraction : 0.0f, 0, 0, 0};
    expect_vec(d->velocity, v4_mul(v4_add(pull, wander), sc::kDrifterDamping));
    expect_vec(d->wander, wander);
  }
  // Without a target the velocity is kept whole.
  world_object_delete(p, 1);
  d->velocity = Vec4{7, 0, 0, 0};
  d->update();
  EXPECT_FLOAT_EQ(d->velocity.x, 7.0f);
}

// The spin follows the speed: none at rest.
TEST_F(DriftingKindTest, TheDriftersSpinFollowsItsSpeed) {
  const Vec4 at{0, 0, 0, 1};
  auto* d = new EntityKind14(&at, 0.0f, 0.0f);
  d->velocity = Vec4{};
  const Vec4 before = d->direction;
  d->update();
  expect_vec(d->direction, before);
  d->velocity = Vec4{60, 0, 0, 0};
  d->update();
  const float angle = 60.0f * d->spin_sign * (1.0f / 60.0f) * sc::kDrifterSpinRate;
  expect_vec(d->direction, turned(before, angle));
}

class DriftingKindDrawTest : public DriftingKindTest {
 protected:
  void SetUp() override {
    DriftingKindTest::SetUp();
    shape_set_parts_resize(&set, 1, 1);
    set.side_sign = 1.0f;
    const Vec4 a{0, 0, 0, 1}, b{10, 0, 0, 1}, colour{1, 1, 1, 1};
    shape_set_part_append_segment(&set.parts[0], &a, &b, &colour);
    model.shape_set = &set;
    model.part_count = 1;
  }
  void TearDown() override {
    DriftingKindTest::TearDown();
    shape_set_parts_free(set.parts, set.part_count);
    set.parts = nullptr;
  }
  test::BatchDevice device;
  ShapeSet set;
  ModelRecord model;
  KindDataBlock data{};
};

// Segments drawn (four vertices each) for an appearing and an appeared
// drifter, with live and stale handles; a stale handle draws nothing.
TEST_F(DriftingKindDrawTest, TheDrifterDrawsItsPulseAndNothingThroughAStaleHandle) {
  const Vec4 at{0, 0, 0, 1};
  Mat44 m;
  mat44_identity(&m);
  struct Case {
    bool stale_data, stale_shape, appearing;
    float age;
    int32_t copies;
  } cases[] = {
      {false, false, false, 0.0f, 1},
      {false, false, true, 0.0f, 1},   // the first copy at 0 is below the floor
      {false, false, true, 0.4f, 2},   // 0.6 and fold - 1.6
      {false, false, true, 0.66f, 1},  // 0.99, and fold - 1.99 below the floor
      {true, false, false, 0.0f, 0},
      {true, false, true, 0.4f, 0},
      {false, true, false, 0.0f, 0},
      {false, true, true, 0.4f, 0},
  };
  for (const Case& c : cases) {
    data = KindDataBlock{"drifting_seeker", c.stale_shape ? arena->stale(&model) : arena->add(&model), 0,
                         DataHandle{}};
    kinds.second["drifting_seeker"] = c.stale_data ? arena->stale(&data) : arena->add(&data);
    auto* d = new EntityKind14(&at, 0.0f, 0.0f);
    d->pulse = 0.75f;
    if (c.appearing) d->flags |= kSpawning;
    else d->flags &= ~kSpawning;
    d->spawn_time = c.age;
    primitive_batches[0].current_count = 0;
    d->prepare_draw(&m);
    EXPECT_EQ(test::BatchDevice::vertices(), 4 * c.copies) << c.stale_data << c.stale_shape << c.appearing << c.age;
    if (!c.appearing && c.copies == 1) {
      EXPECT_FLOAT_EQ(test::BatchDevice::vertex(0)->r, 0.75f * batch_constants::kColourScale);
    }
    world_object_delete(d, 1);
  }
}

TEST_F(DriftingKindTest, TheOrbiterSpiralsInToTheRadiusFloorAboutItsParticipant) {
  const Vec4 at{40, 0, 0, 1};
  auto* o = new EntityKind15(&at);
  EXPECT_EQ(o->outline_point_count, 16);
  o->update();  // no participant: still, and no older
  expect_vec(o->position, at);
  EXPECT_EQ(o->age, 0.0f);
  Participant* p = participant(Vec4{10, 20, 0, 1});
  p->random_phase = 0.0f;
  o->update();  // angle 0: the start radius along the facing
  expect_vec(o->position, v4_add(p->position, v4_mul(o->direction, sc::kOrbiterStartRadius)), 1e-3f);
  EXPECT_FLOAT_EQ(o->age, 1.0f / 60.0f);
  struct Case {
    float age, radius;
  } radii[] = {{0.0f, sc::kOrbiterStartRadius},
               {10.0f, sc::kOrbiterStartRadius * 0.5f},
               {(1.0f - 1.0f / sc::kOrbiterStartRadius) / sc::kOrbiterShrinkRate + 0.01f, 1.0f},
               {500.0f, 1.0f}};
  for (const auto& r : radii) EXPECT_NEAR(entity_kind15_orbit_radius(r.age), r.radius, 1e-3f) << r.age;
  // Late on it circles at the floor, following the participant as it moves.
  o->age = 400.0f;
  p->position = Vec4{-50, 30, 0, 1};
  o->update();
  EXPECT_NEAR(v4_length(v4_sub(o->position, p->position)), 1.0f, 1e-4f);
}

TEST_F(DriftingKindTest, TheSpikedRingHasCornersEveryFourthPointAndIsNotActive) {
  const Vec4 at{0, 0, 0, 1};
  const uint32_t active = active_entity_count;
  auto* s = new EntityKind21(&at);
  EXPECT_EQ(active_entity_count, active);
  EXPECT_EQ(s->outline_point_count, 64);
  for (int32_t i = 0; i < 32; ++i) {
    const float r0 = i % 4 == 0 ? sc::kSpikedCornerRadius : sc::kSpikedRimRadius;
    const float r1 = (i + 1) % 4 == 0 ? sc::kSpikedCornerRadius : sc::kSpikedRimRadius;
    EXPECT_NEAR(std::hypot(kind21_outline[2 * i][0], kind21_outline[2 * i][1]), r0, 1e-4f) << i;
    EXPECT_NEAR(std::hypot(kind21_outline[2 * i + 1][0], kind21_outline[2 * i + 1][1]), r1, 1e-4f) << i;
  }
}

TEST_F(DriftingKindTest, TheSpikedSeekersPullGrowsWithAgeAndItsFirstStepDrawsADrift) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new EntityKind21(&at);
  participant(Vec4{100, 0, 0, 1});
  s->age = 2.0f - 1.0f / 60.0f;
  RandomMt19937 copy = game_random();
  Vec4 drift;
  random_vector(&drift, &copy, sc::kSpikedBasePull);
  s->update();
  expect_vec(s->drift, drift);
  const float pull = 2.0f * sc::kSpikedPullRamp + sc::kSpikedBasePull;
  expect_vec(s->velocity, v4_mul(v4_add(Vec4{pull, 0, 0, 0}, drift), sc::kSpikedDamping));
}

// A hit never harms the spiked seeker or an unfronted ring: it pushes them.
// A shot through the centre passes its velocity on; a grazing one turns it.
TEST_F(DriftingKindTest, AHarmlessHitPushesAlongTheHittersTurnedVelocity) {
  const Vec4 at{0, 0, 0, 1};
  struct Case {
    Vec4 from, motion, push;
  } cases[] = {
      {{-20, 0, 0, 1}, {10, 0, 0, 0}, {10, 0, 0, 0}},                           // through the centre
      // Grazing: s = -share along e x n, +share against it.
      {{-20, 0, 0, 1}, {0, 10, 0, 0}, {10 * sc::kPushShare, 10 * (1 + sc::kPushShare), 0, 0}},
      {{-20, 0, 0, 1}, {0, -10, 0, 0}, {10 * sc::kPushShare, -10 * (1 - sc::kPushShare), 0, 0}},
  };
  for (const Case& c : cases) {
    auto* s = new EntityKind21(&at);
    WorldObject hitter(&c.from, 1, "");
    hitter.position = c.from;
    hitter.velocity = c.motion;
    s->velocity = Vec4{};
    const HitRecord record{&hitter, nullptr, 1, 0};
    s->hit(&record);
    EXPECT_FALSE(s->flags & kObjectQueued);
    expect_vec(s->velocity, v4_mul(c.push, sc::kSpikedHitTransfer), 1e-3f);
    world_object_delete(s, 1);
  }
}

// The ring's filter lets only a source in its front cone moving against its
// facing through to the kill, whatever the source; its kill itself, where
// the waves' area hits go, screens nothing.
TEST_F(DriftingKindTest, TheRingDiesOnlyFromItsFrontAndIsPushedFromAnywhereElse) {
  const Vec4 at{0, 0, 0, 1};
  struct Case {
    Vec4 from, motion;
    int32_t type;
    bool dies;
  } cases[] = {
      {{30, 0, 0, 1}, {-50, 0, 0, 0}, 5, true},   // straight ahead, incoming
      {{30, 5, 0, 1}, {-50, 0, 0, 0}, 5, true},   // inside the cone
      {{30, 0, 0, 1}, {50, 0, 0, 0}, 5, false},   // ahead but moving away
      {{-30, 0, 0, 1}, {50, 0, 0, 0}, 5, false},  // from behind
      {{0, 30, 0, 1}, {0, -50, 0, 0}, 5, false},  // from the side
      {{-30, 0, 0, 1}, {50, 0, 0, 0}, 15, false},  // a wave's record through the filter
  };
  for (const Case& c : cases) {
    auto* r = new EntityKind25(&at);
    r->direction = Vec4{1, 0, 0, 0};
    r->velocity = Vec4{};
    WorldObject source(&c.from, c.type, "");
    source.position = c.from;
    source.velocity = c.motion;
    const HitRecord record{&source, nullptr, 1, 0};
    r->hit(&record);
    EXPECT_EQ((r->flags & kObjectQueued) != 0, c.dies) << c.from.x << "," << c.from.y;
    if (!c.dies) {
      EXPECT_GT(v4_length(r->velocity), 0.0f);
    }
    world_object_delete(r, 1);
  }
  auto* r = new EntityKind25(&at);
  r->direction = Vec4{1, 0, 0, 0};
  const Vec4 behind{-30, 0, 0, 1};
  WorldObject wave(&behind, 15, "");
  const HitRecord area{&wave, nullptr, 3, 0};
  r->kill(&area);
  EXPECT_TRUE(r->flags & kObjectQueued);
  world_object_delete(r, 1);
}

TEST_F(DriftingKindTest, TheRingDrawsItsSpinSenseAndBuildsItsCircleOnce) {
  const Vec4 at{0, 0, 0, 1};
  for (uint32_t seed : {1u, 4u, 6u, 11u}) {
    mt19937_seed(&game_random(), seed);
    RandomMt19937 copy = game_random();
    const float u = float(mt19937_next(&copy)) * sc::kSigned - 1.0f;
    const float sense = (mt19937_next(&copy) & 1u) ? 1.0f : sc::kRingAltSpin;
    auto* r = new EntityKind25(&at);
    EXPECT_EQ(r->spin_direction, sense);
    expect_vec(r->direction, turned(WorldObject(&at, 0, "").direction, u * sc::kRingHeadingSpread));
    EXPECT_EQ(r->outline_point_count, 64);
    world_object_delete(r, 1);
  }
  EXPECT_FLOAT_EQ(kind25_outline[0][0], sc::kRingFixedOutline[0][0]);
  EXPECT_NEAR(std::hypot(kind25_outline[16][0], kind25_outline[16][1]), sc::kRingOutlineRadius, 1e-5f);
  EXPECT_NEAR(kind25_outline[63][0], sc::kRingOutlineRadius, 1e-4f);  // the circle closes
  kind25_outline[20][2] = 5.0f;
  new EntityKind25(&at);
  EXPECT_EQ(kind25_outline[20][2], 5.0f);
  kind25_outline[20][2] = 0.0f;
}

// With a participant it turns, is pulled outside its near band and thrusts
// along its spun facing; without one it only damps.
TEST_F(DriftingKindTest, TheRingPursuesItsNearestParticipantWithThrust) {
  const Vec4 at{0, 0, 0, 1};
  auto* r = new EntityKind25(&at);
  r->direction = Vec4{1, 0, 0, 0};
  r->velocity = Vec4{10, 0, 0, 0};
  r->update();
  expect_vec(r->velocity, {10 * sc::kRingDamping, 0, 0, 0});
  expect_vec(r->direction, {1, 0, 0, 0});
  participant(Vec4{0, 100, 0, 1});
  r->velocity = Vec4{};
  r->update();
  const float a = r->spin_direction * sc::kRingSpin;
  const Vec4 thrust = v4_mul(turned(Vec4{1, 0, 0, 0}, a), sc::kRingThrust);
  expect_vec(r->velocity, v4_mul(v4_add(Vec4{0, sc::kRingPull, 0, 0}, thrust), sc::kRingDamping));
  expect_vec(r->direction, {1, 0, 0, 0});  // a turn angle of 0
}

}  // namespace
}  // namespace vantor
