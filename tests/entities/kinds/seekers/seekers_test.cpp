// The wanderer, the swerving seeker, the splitting chaser with its shards
// and the timed dart: their set-up draws from a seeded generator, their
// steering and its bands, the shared bounce, the split and the lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/capture/capture_circles.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/kinds/seekers/spinning_shard.h"
#include "entities/kinds/seekers/splitting_chaser.h"
#include "entities/kinds/seekers/swerving_seeker.h"
#include "entities/kinds/seekers/timed_dart.h"
#include "entities/kinds/seekers/wanderer.h"
#include "entities/kinds/kinds_fixture.h"
#include "seeker_checks.h"
#include "support/random_draws.h"

namespace vantor {
namespace {

namespace sc = seeker_constants;

using test::expect_vec;
using test::turned;
using test::unit;

std::vector<EntityKind35*> shards() {
  std::vector<EntityKind35*> out;
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (static_cast<WorldObject*>(n->owner)->type_number == sc::kShardType)
      out.push_back(static_cast<EntityKind35*>(static_cast<Entity*>(n->owner)));
  return out;
}

using SeekerKindTest = test::KindTest;

// Five words: spin, mirror, then the random push; aimed at a target when
// there is one (a target on the spawn point gives no aim).
TEST_F(SeekerKindTest, TheWanderersSetUpDrawsItsSpinMirrorAndPush) {
  const Vec4 at{10, 0, 0, 1};
  struct Case {
    bool target;
    Vec4 target_at;
    Vec4 aim;
  } cases[] = {
      {false, {}, {0, 0, 0, 0}},
      {true, {110, 0, 0, 1}, {sc::kWandererStartSpeed, 0, 0, 0}},
      {true, {10, 0, 0, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Participant* p = c.target ? participant(c.target_at) : nullptr;
    for (uint32_t seed : {3u, 8u, 21u}) {
      mt19937_seed(&game_random(), seed);
      RandomMt19937 copy = game_random();
      float rate = sc::kWandererSpinBase + sc::kWandererSpinRange * unit(mt19937_next(&copy));
      const bool mirrored = unit(mt19937_next(&copy)) > sc::kWandererMirrorThreshold;
      Vec4 push;
      random_vector(&push, &copy, sc::kWandererStartSpeed);
      EntityKind1* w = nullptr;
      EXPECT_EQ(test::game_random_draws([&] { w = new EntityKind1(&at); }), 5u);
      if (mirrored) rate = -rate;
      EXPECT_FLOAT_EQ(w->spin_rate, rate);
      EXPECT_EQ(w->scale_x < 0.0f, mirrored);
      EXPECT_EQ(w->spin_angle, 0.0f);
      expect_vec(w->velocity, v4_add(c.aim, push));
      EXPECT_EQ(w->flags & sc::kSeekerFlags, sc::kSeekerFlags);
      world_object_delete(w, 1);
    }
    if (p) world_object_delete(p, 1);
  }
}

// The speed moves the relax share of the way to the cruise speed; a kick
// that cancels the motion leaves it at rest rather than dividing by zero.
TEST_F(SeekerKindTest, TheWanderersSpeedRelaxesTowardItsCruiseSpeed) {
  const Vec4 at{0, 0, 0, 1};
  auto* w = new EntityKind1(&at);
  for (float start : {120.0f, 10.0f, 0.0f}) {
    RandomMt19937 copy = game_random();
    Vec4 kick;
    random_vector(&kick, &copy, sc::kWandererWanderScale);
    w->velocity = start == 0.0f ? v4_mul(kick, -1.0f) : Vec4{start, 0, 0, 0};
    const Vec4 moved = v4_add(w->velocity, kick);
    const float len = v4_length(moved);
    const float angle = w->spin_angle;
    w->update();
    EXPECT_FLOAT_EQ(w->spin_angle, angle + w->spin_rate);
    if (start == 0.0f) {
      EXPECT_EQ(v4_length(w->velocity), 0.0f);
      continue;
    }
    const float want = len + (sc::kWandererCruiseSpeed - len) * sc::kWandererRelaxRate;
    EXPECT_NEAR(v4_length(w->velocity), want, 1e-3f) << start;
    EXPECT_NEAR(w->velocity.y / w->velocity.x, moved.y / moved.x, 1e-5f);
  }
  // The facing is the motion turned by the spin angle about the normal (z).
  w->velocity = Vec4{0, 5, 0, 0};
  w->spin_angle = 1.5707963f;
  w->update_heading();
  expect_vec(w->direction, turned(Vec4{0, 1, 0, 0}, 1.5707963f));
}

// Every kind here bounces through the one shared reflection.
TEST_F(SeekerKindTest, EachKindBouncesOffAWallThroughTheSharedReflection) {
  const Vec4 at{0, 0, 0, 1};
  const Vec4 wall{-1, 0, 0, 0};
  const Vec4 still{};
  std::vector<Entity*> kinds_made = {new EntityKind1(&at), new EntityKind3(&at), new EntityKind4(&at),
                                     new EntityKind35(&at, &still, 0.0f, 0.0f), new EntityKind38(&at)};
  for (Entity* e : kinds_made) {
    e->velocity = Vec4{3, 4, 0, 0};
    e->on_contact(&wall);
    expect_vec(e->velocity, {-3, 4, 0, 0});
    e->velocity = Vec4{-3, 4, 0, 0};
    e->on_contact(&wall);  // already moving away
    expect_vec(e->velocity, {-3, 4, 0, 0});
  }
}

TEST_F(SeekerKindTest, TheSeekerIsPushedOffTheNearestFreeCircleInRange) {
  const Vec4 at{0, 0, 0, 1};
  const float range = std::sqrt(sc::kSwerverRepulsionRange);
  struct Case {
    std::vector<Vec4> circles;
    bool claimed;
    float circle_radius;
    float push;  // along -x, 0 for none
  } cases[] = {
      {{}, false, 1.0f, 0.0f},
      {{{100, 0, 0, 1}}, false, 1.0f, sc::kSwerverRepulsionStrength / (10000.0f - 1.0f)},
      {{{100, 0, 0, 1}}, true, 1.0f, 0.0f},
      {{{range, 0, 0, 1}}, false, 1.0f, 0.0f},  // the range is strict
      // The nearer of two; a radius that eats the distance meets the floor.
      {{{150, 0, 0, 1}, {10, 0, 0, 1}}, false, 20.0f, sc::kSwerverRepulsionStrength / sc::kSwerverPushFloor},
  };
  for (const Case& c : cases) {
    std::vector<Kind28*> made;
    for (const Vec4& p : c.circles) {
      auto* k = new Kind28(&p);
      k->position = p;
      k->radius = c.circle_radius;
      made.push_back(k);
    }
    auto* s = new EntityKind3(&at);
    if (c.claimed) s->spot_link = made[0];
    s->update();  // no target: the repulsion alone moves it
    EXPECT_NEAR(s->velocity.x, -c.push, std::fabs(c.push) * 1e-4f + 1e-6f);
    world_object_delete(s, 1);
    for (Kind28* k : made) world_object_delete(k, 1);
  }
}

TEST_F(SeekerKindTest, TheSeekerSwervesOnItsTimerAndPursuesOutsideTheNearBand) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new EntityKind3(&at);
  s->velocity = Vec4{10, 0, 0, 0};
  s->update();  // no target: neither steered nor damped
  EXPECT_FLOAT_EQ(s->velocity.x, 10.0f);
  Participant* p = participant(Vec4{0, 100, 0, 1});
  RandomMt19937 copy = game_random();
  const float swerve = sc::kSwerverSwerveAmplitude * (float(mt19937_next(&copy)) * sc::kSigned - 1.0f);
  const float timer = sc::kSwerverSwervePeriod * (1.0f + unit(mt19937_next(&copy)));
  s->velocity = Vec4{};
  s->update();
  EXPECT_FLOAT_EQ(s->swerve, swerve);
  EXPECT_FLOAT_EQ(s->turn_timer, timer);
  // d = +y, n = +z: d x n = +x, so the swerve pushes along x.
  expect_vec(s->velocity, v4_mul(Vec4{swerve, sc::kSwerverPursuit, 0, 0}, sc::kSharedDamping));
  // Inside the near band only the damping acts.
  p->position = Vec4{0, 5, 0, 1};
  s->velocity = Vec4{0, 10, 0, 0};
  s->update();
  expect_vec(s->velocity, {0, 10 * sc::kSharedDamping, 0, 0});
}

TEST_F(SeekerKindTest, TheSeekersFacingSpinsWithItsSpeedAndItsDestructionLeavesTheList) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new EntityKind3(&at);
  s->update_heading();
  expect_vec(s->direction, {0, 1, 0, 0});  // turn angle 0: the reference axis
  s->velocity = Vec4{};
  s->update();
  EXPECT_EQ(s->turn_angle, 0.0f);  // at rest: no spin
  s->velocity = Vec4{60, 0, 0, 0};
  const float step = 60.0f / 60.0f;
  s->update();
  EXPECT_FLOAT_EQ(s->turn_angle, step * step * sc::kSwerverPushFloor);
  const Vec4 spun = s->direction;
  s->update_heading();
  expect_vec(s->direction, spun);  // the facing keeps the spin
  ASSERT_EQ(kind3_list().next, &s->kind3_node);
  alignas(EntityKind3) unsigned char storage[sizeof(EntityKind3)];
  auto* in_place = new (storage) EntityKind3(&at);
  world_object_delete(in_place, 0);
  world_object_delete(s, 1);
  EXPECT_EQ(kind3_list().next, &kind3_list());
  EXPECT_EQ(kind3_list().previous, &kind3_list());
}

// A shot, or a hit of kind 7 from anything, splits the chaser into three
// shards spaced a third of a turn apart with the hitter's velocity, whether
// the hit comes through its touch or straight to its kill (as area hits do).
TEST_F(SeekerKindTest, TheChaserSplitsIntoThreeShardsOnAShotOrAKindSevenHit) {
  const Vec4 at{0, 0, 0, 1};
  struct Case {
    int32_t source_type;  // 0: no source
    uint32_t kind;
    bool splits;
    bool straight_to_kill;
  } cases[] = {{5, 1, true, false},  {5, 3, true, false},  {1, 7, true, false}, {0, 7, true, false},
               {1, 1, false, false}, {0, 3, false, false}, {5, 3, true, true},   {0, 7, true, true},
               {15, 3, false, true}};
  for (const Case& c : cases) {
    auto* chaser = new EntityKind4(&at);
    EXPECT_EQ(chaser->kill_extra_effect, 0);
    chaser->colour_mode = 3;
    WorldObject* source = nullptr;
    if (c.source_type) {
      source = new WorldObject(&at, c.source_type, "");
      source->velocity = Vec4{0, 20, 0, 0};
    }
    RandomMt19937 copy = game_random();
    const float offset = (float(mt19937_next(&copy)) * sc::kSigned - 1.0f) * sc::kSplitterSpread;
    test::g_kind_sounds.clear();
    const HitRecord record{source, nullptr, c.kind, 0};
    if (c.straight_to_kill)
      chaser->kill(&record);
    else
      chaser->hit(&record);
    EXPECT_TRUE(chaser->flags & kObjectQueued);
    std::vector<EntityKind35*> made = shards();
    ASSERT_EQ(made.size(), c.splits ? 3u : 0u) << c.source_type << " " << c.kind;
    EXPECT_EQ(count_sound(sc::kSplitterSplitSound), c.splits ? 1 : 0);
    const Vec4 base = source ? source->velocity : Vec4{};
    for (size_t j = 0; j < made.size(); ++j) {
      const float angle = entity_kind4_shard_angle(int32_t(j), offset);
      EXPECT_LE(std::fabs(angle), 3.1415927f);
      // The shard leaves along the start facing turned by its angle.
      const Vec4 launch = v4_mul(turned(WorldObject(&at, 0, "").direction, angle), sc::kSplitterLaunchSpeed);
      expect_vec(made[j]->velocity, v4_add(base, launch), 1e-3f);
      EXPECT_EQ(made[j]->colour_mode, 3);
      world_object_delete(made[j], 1);
    }
    if (made.size() == 3) {
      const float a0 = entity_kind4_shard_angle(0, offset), a1 = entity_kind4_shard_angle(1, offset);
      EXPECT_NEAR(std::remainder(a1 - a0, 6.2831853f), 6.2831853f / 3.0f, 1e-4f);
    }
    if (source) world_object_delete(source, 1);
  }
}

TEST_F(SeekerKindTest, TheChaserIsDampedInsideTheNearBandAndWobblesItsFacing) {
  const Vec4 at{0, 0, 0, 1};
  auto* chaser = new EntityKind4(&at);
  chaser->velocity = Vec4{10, 0, 0, 0};
  chaser->update();  // no target: undamped
  EXPECT_FLOAT_EQ(chaser->velocity.x, 10.0f);
  EXPECT_FLOAT_EQ(chaser->wobble_angle, std::sin(sc::kSplitterWobbleStep));
  // No target: across the surface (normal z gives (-1, 0, 0)), then wobbled.
  chaser->wobble_angle = 0.0f;
  chaser->update_heading();
  expect_vec(chaser->direction, {-1, 0, 0, 0});
  participant(Vec4{3, 0, 0, 1});
  chaser->update();
  EXPECT_FLOAT_EQ(chaser->velocity.x, 10.0f * sc::kSplitterDamping);
}

TEST_F(SeekerKindTest, AShardLeavesCappedAndCurvesAlongItsTurningFacing) {
  const Vec4 at{0, 0, 0, 1};
  const Vec4 rest{};
  auto* still = new EntityKind35(&at, &rest, 0.0f, 0.0f);
  expect_vec(still->velocity, {0, 0, 0, 0});
  const Vec4 fast{300, 0, 0, 0};
  auto* capped = new EntityKind35(&at, &fast, 1.5707963f, 400.0f);
  EXPECT_NEAR(v4_length(capped->velocity), sc::kShardSpeedCap, 1e-3f);
  Vec4 launch = v4_add(fast, v4_mul(turned(WorldObject(&at, 0, "").direction, 1.5707963f), 400.0f));
  vec4_normalize(&launch);
  expect_vec(capped->velocity, v4_mul(launch, sc::kShardSpeedCap), 1e-3f);
  // Spin: a base of spread times a draw, negated on an even second word.
  int negative = 0;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    mt19937_seed(&game_random(), seed);
    RandomMt19937 copy = game_random();
    float rate = sc::kShardSpinBase + sc::kShardSpinSpread * unit(mt19937_next(&copy));
    if ((mt19937_next(&copy) & 1u) == 0) rate *= sc::kShardSignFactor;
    auto* s = new EntityKind35(&at, &rest, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(s->spin_rate, rate);
    negative += s->spin_rate < 0.0f;
    world_object_delete(s, 1);
  }
  EXPECT_GT(negative, 0);
  EXPECT_LT(negative, 64);
  // Thrust first, then damping; the facing turns after the push.
  still->spin_rate = 0.5f;
  const Vec4 facing = still->direction;
  still->update();
  expect_vec(still->velocity, v4_mul(facing, sc::kShardThrust * sc::kSharedDamping));
  expect_vec(still->direction, turned(facing, 0.5f));
}

TEST_F(SeekerKindTest, TheDartFliesAtItsTargetAndGoesOnceItsLifetimeIsBelowZero) {
  const Vec4 at{0, 0, 0, 1};
  auto* alone = new EntityKind38(&at);
  expect_vec(alone->velocity, {0, 0, 0, 0});
  Participant* p = participant(Vec4{0, 500, 0, 1});
  auto* far = new EntityKind38(&at);
  expect_vec(far->velocity, {0, sc::kDartSpeed, 0, 0});
  expect_vec(far->launch_velocity, far->velocity);
  p->position = Vec4{0, 5, 0, 1};
  auto* near = new EntityKind38(&at);
  expect_vec(near->velocity, {0, sc::kDartSpeed, 0, 0});  // the speed whatever the distance
  p->position = at;
  auto* on = new EntityKind38(&at);
  expect_vec(on->velocity, {0, 0, 0, 0});
  // A lifetime reaching exactly zero stays; the step below zero queues once.
  alone->lifetime = 1.0f / 60.0f;
  alone->update();
  EXPECT_EQ(alone->lifetime, 0.0f);
  EXPECT_FALSE(alone->flags & kObjectQueued);
  alone->update();
  EXPECT_TRUE(alone->flags & kObjectQueued);
  const size_t queued = kinds.queued.size();
  alone->update();
  EXPECT_EQ(kinds.queued.size(), queued);
  EXPECT_LT(alone->lifetime, -1.0f / 60.0f);
}

TEST_F(SeekerKindTest, EachKindPlaysItsOwnSoundOnceItHasAppeared) {
  const Vec4 at{0, 0, 0, 1};
  const Vec4 rest{};
  struct Case {
    Entity* e;
    int32_t sound;
  } cases[] = {{new EntityKind1(&at), sc::kWandererSound},
               {new EntityKind3(&at), sc::kSwerverSound},
               {new EntityKind4(&at), sc::kSplitterSound},
               {new EntityKind35(&at, &rest, 0, 0), sc::kShardSound},
               {new EntityKind38(&at), sc::kDartSound}};
  for (const Case& c : cases) {
    test::g_kind_sounds.clear();
    c.e->on_spawn_complete();
    EXPECT_EQ(test::g_kind_sounds, std::vector<int32_t>{c.sound});
  }
}

}  // namespace
}  // namespace vantor
