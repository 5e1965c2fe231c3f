// The seekers' re-aims and spin flips and their burst kill, the alert
// range, the charges and their droppers, the drifting bursts' lifetimes,
// the turn-and-travel phases with their loop sound, and the type-81
// objects' ids, parameters and lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/kind_modules/alert_object.h"
#include "entities/kind_modules/charges.h"
#include "entities/kind_modules/constants.h"
#include "entities/kind_modules/drifting_burst.h"
#include "entities/kind_modules/spinning_seeker.h"
#include "entities/kind_modules/turn_traveller.h"
#include "entities/kinds/bouncer.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/swarm.h"
#include "entities/world/world_update.h"
#include "entities/kinds/kinds_fixture.h"
#include "entities/batch_device.h"
#include "render/batches/shape_sets.h"
#include "entities/script_objects/script_spawner.h"

namespace vantor {
namespace {

namespace mc = kind_module_constants;
namespace kc = kind_constants;

using KindModuleTest = test::KindTest;

int steps_of(float seconds) { return int(std::ceil(seconds * 60.0f)); }

TEST_F(KindModuleTest, SeekersReAimAtTheirTargetAndFlipTheirSpin) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new Kind7(&at);
  EXPECT_EQ(kind7_live_count, 1u);
  // Without a target the timer stands and the spin keeps its speed.
  s->update();
  EXPECT_EQ(s->aim_timer, 0.0f);
  EXPECT_EQ(s->spin_angle, 0.0f);
  participant(Vec4{100, 0, 0, 1});
  const float rate = s->spin_rate;
  s->update();  // the timer starts at 0: a re-aim at once
  EXPECT_EQ(s->spin_rate, -rate);
  EXPECT_GE(s->aim_timer, mc::kSeekerAimInterval);
  EXPECT_LT(s->aim_timer, 2.0f * mc::kSeekerAimInterval);
  EXPECT_GT(s->velocity.x, 0.0f);  // pulled toward the target
  const float timer = s->aim_timer;
  s->update();
  EXPECT_EQ(s->spin_rate, -rate);
  EXPECT_FLOAT_EQ(s->aim_timer, timer - kinds.step_length());
  world_object_delete(s, 1);
  EXPECT_EQ(kind7_live_count, 0u);
  EXPECT_TRUE(object_list_empty(kind7_list()));
}

TEST_F(KindModuleTest, AHitOnASeekerKillsTheSeekersWithinTheBurstDistance) {
  const float edge = std::sqrt(mc::kSeekerBurstRadiusSq);
  const Vec4 at{0, 0, 0, 1};
  auto* hit = new Kind7(&at);
  const Vec4 at_edge{edge, 0, 0, 1}, beyond{edge + 1.0f, 0, 0, 1};
  auto* near = new Kind7(&at_edge);
  auto* far = new Kind7(&beyond);
  const HitRecord shot{hit, hit, 1, 0};
  hit->hit(&shot);
  EXPECT_TRUE(hit->flags & kObjectQueued);
  EXPECT_TRUE(near->flags & kObjectQueued);
  EXPECT_FALSE(far->flags & kObjectQueued);
  EXPECT_EQ(count_sound(mc::kKillSound), 1);
}

// The plain copy draws the shape's first part and the spun copy its second:
// one segment in part 0 and two in part 1 give three segments of four vertices.
TEST_F(KindModuleTest, ASeekerDrawsItsSpunCopyWithTheShapesSecondPart) {
  test::BatchDevice device;
  ShapeSet set;
  shape_set_parts_resize(&set, 2, 2);
  set.side_sign = 1.0f;
  const Vec4 a{0, 0, 0, 1}, b{10, 0, 0, 1}, c{0, 10, 0, 1}, white{1, 1, 1, 1};
  shape_set_part_append_segment(&set.parts[0], &a, &b, &white);
  shape_set_part_append_segment(&set.parts[1], &a, &b, &white);
  shape_set_part_append_segment(&set.parts[1], &a, &c, &white);
  ModelRecord model;
  model.shape_set = &set;
  model.part_count = 2;
  KindDataBlock data{mc::kSeekerDataName, arena->add(&model), 0, DataHandle{}};
  kinds.second[mc::kSeekerDataName] = arena->add(&data);
  const Vec4 at{0, 0, 0, 1};
  auto* s = new Kind7(&at);
  s->flags &= ~kSpawning;
  Mat44 m;
  mat44_identity(&m);
  primitive_batches[0].current_count = 0;
  s->prepare_draw(&m);
  EXPECT_EQ(test::BatchDevice::vertices(), 4 * 3);
  world_object_delete(s, 1);
  shape_set_parts_free(set.parts, set.part_count);
  set.parts = nullptr;
}

TEST_F(KindModuleTest, AlertObjectsWatchTheNearestLocalParticipant) {
  const Vec4 at{0, 0, 0, 1};
  auto* a = new Kind20(&at);
  EXPECT_EQ(a->radius, mc::kAlertInitialRadius);
  const float d = std::sqrt(mc::kAlertDistanceSq);
  Participant* p = participant(Vec4{d, 0, 0, 1});  // exactly at the distance: calm
  a->update();
  EXPECT_EQ(a->alert, 0);
  EXPECT_EQ(a->outline_point_count, 16);
  p->position.x = d - 1.0f;
  a->update();
  EXPECT_EQ(a->alert, 1);
  EXPECT_EQ(a->outline_point_count, 40);
  EXPECT_EQ(a->radius, mc::kStandardRadius);
  const HitRecord shot{p, p, 1, 0};
  a->hit(&shot);
  EXPECT_FALSE(a->flags & kObjectQueued);  // alert: hits are ignored
  world_object_delete(p, 1);
  a->update();  // no participant left: it stays alert
  EXPECT_EQ(a->alert, 1);
  a->alert = 0;
  a->hit(&shot);
  EXPECT_TRUE(a->flags & kObjectQueued);
  // The ring lies at its radius.
  EXPECT_NEAR(std::hypot(kind20_outline[16][0], kind20_outline[16][1]), mc::kAlertRingRadius, 1e-4f);
}

TEST_F(KindModuleTest, ChargesDetonateOnceAndDroppersDropThemOnTheirCycle) {
  const Vec4 at{0, 0, 0, 1};
  const float d = std::sqrt(mc::kChargeTriggerDistanceSq);
  auto* c = new Kind36(&at, 1);
  c->update();  // no target: nothing
  EXPECT_EQ(c->triggered, 0);
  Participant* p = participant(Vec4{d, 0, 0, 1});
  c->update();  // exactly at the distance: not below it
  EXPECT_EQ(c->triggered, 0);
  p->position.x = d - 1.0f;
  c->update();
  EXPECT_EQ(c->detonated, 1);
  EXPECT_TRUE(c->flags & kObjectQueued);
  kind36_detonate(c);  // a second detonation does nothing
  EXPECT_EQ(c->detonated, 1);
  // An overlap charge never triggers on itself.
  const Vec4 far{300, 300, 0, 1};
  auto* lone = new Kind36(&far, 0);
  lone->update_after_move();
  lone->update();
  EXPECT_EQ(lone->triggered, 0);
  // The dropper's first drop comes after its move and stop times.
  p->position = Vec4{500, 0, 0, 1};
  auto* dropper = new Kind39(&at);
  EXPECT_GT(dropper->velocity.x, 0.0f);
  auto charges = [] {
    int n = 0;
    for (ObjectListNode* node = entity_list().next; node->owner; node = node->next)
      n += static_cast<Entity*>(node->owner)->type_number == mc::kChargeType;
    return n;
  };
  const int before = charges();
  const int cycle = steps_of(mc::kChargeDropperMoveTime + mc::kChargeDropperStopTime) + 2;
  int dropped_at = -1;
  for (int i = 0; i < cycle && dropped_at < 0; ++i) {
    dropper->update();
    if (charges() > before) dropped_at = i;
  }
  ASSERT_GE(dropped_at, 0);
  EXPECT_NEAR(dropped_at, steps_of(mc::kChargeDropperMoveTime + mc::kChargeDropperStopTime), 2);
  EXPECT_NEAR(v4_length(dropper->velocity), mc::kChargeDropperMoveSpeed, 1e-3f);
}

// Each kind's own sound plays once, when the world's walk ends its
// appearing; the drifting burst's second sound once, when its time runs out.
TEST_F(KindModuleTest, KindsSoundWhenTheyHaveAppeared) {
  const Vec4 at{0, 0, 0, 1}, launch{1, 0, 0, 0};
  const struct {
    const char* name;
    Entity* (*make)(const Vec4*, const Vec4*);
    int32_t sound;
  } cases[] = {
      {"bouncer", [](const Vec4* p, const Vec4*) -> Entity* { return new BouncerEntity(p); }, kc::kBouncerSound},
      {"swarm carrier", [](const Vec4* p, const Vec4*) -> Entity* { return new SwarmCarrier(p); },
       kc::kSwarmCarrierSound},
      {"seeker", [](const Vec4* p, const Vec4*) -> Entity* { return new Kind7(p); }, mc::kSeekerSound},
      {"alert object", [](const Vec4* p, const Vec4*) -> Entity* { return new Kind20(p); }, mc::kAlertSound},
      {"drifting burst", [](const Vec4* p, const Vec4* l) -> Entity* { return new Kind37(p, l); },
       mc::kBurstSoundA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::g_kind_sounds.clear();
    Entity* e = c.make(&at, &launch);
    ASSERT_TRUE(e->flags & kSpawning);
    EXPECT_EQ(count_sound(c.sound), 0);
    for (int i = 0; i < 600 && (e->flags & kSpawning); ++i) world_object_update(e, 1.0f / 60.0f);
    EXPECT_FALSE(e->flags & kSpawning);
    EXPECT_EQ(count_sound(c.sound), 1);
  }
  auto* b = new Kind37(&at, &launch);
  test::g_kind_sounds.clear();
  for (int i = 0; i < 1000 && !(b->flags & kObjectQueued); ++i) b->update();
  ASSERT_TRUE(b->flags & kObjectQueued);
  b->update();
  EXPECT_EQ(count_sound(mc::kBurstSoundB), 1);
}

TEST_F(KindModuleTest, ABurstsLifetimeShrinksWithItsLaunchSpeed) {
  const struct {
    Vec4 launch;
    float speed;  // the speed the lifetime is computed from
  } cases[] = {
      {{1, 0, 0, 0}, mc::kBurstSpeedLowValue},
      {{0, 0, 0, mc::kBurstSpeedLow}, mc::kBurstSpeedLowValue},  // w counts
      {{30, 40, 0, 0}, 50.0f},
      {{0, 1000, 0, 0}, mc::kBurstSpeedHighValue},
  };
  for (const auto& c : cases) {
    const float expected =
        mc::kBurstLifeBase - (c.speed - mc::kBurstSpeedLow) * mc::kBurstLifeSpeedScale * mc::kBurstLifeSpeedSpan;
    EXPECT_FLOAT_EQ(kind37_lifetime(&c.launch), expected);
  }
  const Vec4 at{0, 0, 0, 1}, launch{30, 40, 0, 0};
  auto* b = new Kind37(&at, &launch);
  EXPECT_NEAR(b->velocity.x, 30.0f, mc::kBurstVelocityJitter);
  EXPECT_EQ(b->initial_velocity.x, b->velocity.x);
  int steps = 0;
  while (!(b->flags & kObjectQueued) && steps < 1000) {
    b->update();
    ++steps;
  }
  EXPECT_NEAR(steps, kind37_lifetime(&launch) * 60.0f, 1.5f);
  // Sliding along the edge keeps the motion and takes the heading from it.
  b->velocity = Vec4{0, 3, 0, 0};
  const Vec4 n{-1, 0, 0, 0};
  b->on_contact(&n);
  EXPECT_EQ(b->velocity.y, 3.0f);
  EXPECT_NEAR(b->direction.y, 1.0f, 1e-6f);
}

TEST_F(KindModuleTest, TurnAndTravelWaitsTurnsTravelsAndStopsWithItsLoop) {
  const Vec4 at{0, 0, 0, 1};
  auto* k = new Kind47(&at);
  EXPECT_EQ(k->loop_sound.slot, -1);
  const Vec4 heading = k->direction;
  int steps = 0;
  while (k->turn_time > 0.0f && steps < 200) {
    k->update();
    ++steps;
    if (k->turn_time > 0.0f) {
      EXPECT_EQ(k->velocity.x, 0.0f);
    }
  }
  EXPECT_NEAR(steps, 60, 1);
  EXPECT_NEAR(k->direction.x, heading.x, 1e-5f);  // the first turn turns nothing
  EXPECT_NEAR(v4_length(k->velocity), mc::kTravellerSpeed, 1e-3f);
  EXPECT_GE(k->travel_time, mc::kTravellerTimeBase);
  EXPECT_LE(k->travel_time, mc::kTravellerTimeBase + mc::kTravellerTimeSpread);
  // Travel until it stops: a new turn of the kind's angle in one sense.
  steps = 0;
  while (k->turn_time <= 0.0f && steps < 1000) {
    k->update();
    ++steps;
  }
  EXPECT_EQ(k->velocity.x, 0.0f);
  EXPECT_EQ(std::fabs(k->turn_remaining), mc::kTravellerTurnAngle);
  // The turn is done within the second.
  while (k->turn_time > 0.0f) k->update();
  EXPECT_EQ(k->turn_remaining, 0.0f);
  const Vec4 before = k->direction;
  EXPECT_NEAR(std::fabs(before.x * heading.x + before.y * heading.y), std::fabs(std::cos(mc::kTravellerTurnAngle)),
              1e-3f);
  world_object_delete(k, 1);
  EXPECT_TRUE(object_list_empty(kind47_list()));
}

TEST_F(KindModuleTest, TypeEightyOneObjectsTakeIdsKeepTheirParametersAndAreFound) {
  const int32_t counter = spawner_serial_counter;
  const Vec4 at{0, 0, 0, 1};
  auto* a = new ScriptSpawner(&at, 2, 3, 0.5f, 1.0f);
  auto* b = new ScriptSpawner(&at, 5, 0, 1.5f, 0.0f);
  EXPECT_EQ(a->serial, counter + 1);
  EXPECT_EQ(b->serial, counter + 2);
  EXPECT_EQ(a->spawn_kind, 2);
  EXPECT_EQ(a->spawn_count, 3);
  EXPECT_EQ(b->spawn_interval, 1.5f);
  EXPECT_EQ(spawner_find_by_serial(a->serial), a);
  EXPECT_EQ(spawner_find_by_serial(b->serial), b);
  EXPECT_EQ(spawner_find_by_serial(counter + 3), nullptr);
  const Vec4 n{-1, 0, 0, 0};
  const struct {
    Vec4 v;
    float after;
  } contacts[] = {{{1, 0, 0, 0}, -1.0f}, {{-1, 0, 0, 0}, -1.0f}, {{0, 1, 0, 0}, 0.0f}};
  for (const auto& c : contacts) {
    a->velocity = c.v;
    a->on_contact(&n);
    EXPECT_EQ(a->velocity.x, c.after);
  }
}

}  // namespace
}  // namespace vantor
