// Kinds 17 and 18: the pusher's death from the front or from anything but a
// shot and its growth from every other shot, its push of overlapping
// entities, the segment test, the waves' scale; the shooter's once-a-second
// shot at the nearest participant of this peer.
#include <gtest/gtest.h>

#include "entities/hit_wave/constants.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/pusher.h"
#include "entities/large_world_object.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

class PusherTest : public test::KindTest {
 protected:
  // Facing +x at the origin.
  static EntityKind17* pusher() {
    const Vec4 at{0, 0, 0, 1};
    EntityKind17* p = entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at);
    p->direction = Vec4{1, 0, 0, 0};
    return p;
  }
  static LargeWorldObject* shot(Vec4 from, Vec4 velocity) {
    const Vec4 none{}, ahead{1, 0, 0, 0};
    LargeWorldObject* s =
        large_world_object_init(::operator new(sizeof(LargeWorldObject)), &from, &none, &ahead, 0, 0, 1.0f);
    s->last_position = from;
    s->velocity = velocity;
    return s;
  }
  static size_t shots() {
    size_t n = 0;
    for (ObjectListNode* s = large_object_list().next; s->owner; s = s->next) ++n;
    return n;
  }
};

TEST_F(PusherTest, AShotIntoTheFrontKillsAndEveryOtherShotMakesItGrow) {
  struct Case {
    const char* name;
    Vec4 from, velocity;
    bool dies;
  } cases[] = {
      {"into the front", {20, 0, 0, 1}, {-1200, 0, 0, 0}, true},
      {"into the back", {-20, 0, 0, 1}, {1200, 0, 0, 0}, false},
      {"passing wide", {20, 30, 0, 1}, {-1200, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EntityKind17* p = pusher();
    const float r = p->radius;
    LargeWorldObject* s = shot(c.from, c.velocity);
    const HitRecord hit{s, s, 3, 0};
    p->hit(&hit);
    EXPECT_EQ((p->flags & kObjectQueued) != 0, c.dies) << c.name;
    if (!c.dies) {
      EXPECT_EQ(p->radius, r + 1.0f) << c.name;
      EXPECT_FLOAT_EQ(p->scale_x, kc::kPusherGrowScale * (r + 1.0f));
      EXPECT_EQ(p->kind17_glow, 1.0f);
    }
    world_object_delete(s, 1);
    world_object_delete(p, 1);
  }
  EntityKind17* p = pusher();
  const HitRecord wave{p, p, 3, 0};
  p->hit(&wave);
  EXPECT_TRUE(p->flags & kObjectQueued);
  EXPECT_EQ(count_sound(entity_constants::kKillSound), 2);
}

TEST_F(PusherTest, OverlappingEntitiesArePushedAwayAndCoincidingOnesKicked) {
  struct Case {
    Vec4 at;
    bool pushed;
  } cases[] = {{{6, 0, 0, 1}, true}, {{2 * kc::kDrifterRadius, 0, 0, 1}, false}, {{0, 0, 0, 1}, true}};
  for (const Case& c : cases) {
    EntityKind17* p = pusher();
    auto* o = new Entity(&c.at, 2, "");
    o->radius = kc::kDrifterRadius;
    o->update_after_move();
    p->update_after_move();
    p->update();
    EXPECT_EQ(o->velocity.x != 0.0f || o->velocity.y != 0.0f, c.pushed) << c.at.x;
    if (c.at.x > 0.0f && c.pushed) { EXPECT_GT(o->velocity.x, 0.0f); }
    world_object_delete(o, 1);
    world_object_delete(p, 1);
  }
}

TEST_F(PusherTest, TheClosestPointOfASegment) {
  struct Case {
    Vec4 p, a, b;
    float r;
    uint32_t within;
    float cx;
  } cases[] = {
      {{0, 1, 0, 1}, {-5, 0, 0, 1}, {5, 0, 0, 1}, 1.0f, 1, 0.0f},
      {{9, 0, 0, 1}, {-5, 0, 0, 1}, {5, 0, 0, 1}, 1.0f, 0, 5.0f},
      {{0, 2, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 1}, 4.0f, 1, 3.0f},
  };
  for (const Case& c : cases) {
    Vec4 q;
    EXPECT_EQ(segment_closest_point_within(&c.p, &c.a, &c.b, &q, c.r), c.within);
    EXPECT_EQ(q.x, c.cx);
  }
}

TEST_F(PusherTest, AWavesScaleFollowsItsRadius) {
  const Vec4 at{0, 0, 0, 1};
  HitWave* w = owned_object_init(::operator new(sizeof(HitWave)), &at, nullptr, 7, nullptr, 20.0f, 60.0f);
  w->update();
  w->post_update();
  EXPECT_FLOAT_EQ(w->scale_x, w->radius * hit_wave_constants::kWaveScaleFactor);
  EXPECT_FLOAT_EQ(w->scale_z, w->scale_x);
}

TEST_F(PusherTest, TheShooterFiresOnceASecondAtTheNearestParticipant) {
  const Vec4 at{0, 0, 0, 1};
  EntityKind18* s = entity_kind18_setup(::operator new(sizeof(EntityKind18)), &at);
  EXPECT_GE(s->kind18_fire_timer, 0.0f);
  EXPECT_LT(s->kind18_fire_timer, 1.0f);
  s->kind18_fire_timer = 1.0f - 1.0f / 120.0f;
  s->update();
  EXPECT_EQ(shots(), 0u);  // nobody to fire at: the timer drops all the same
  EXPECT_LT(s->kind18_fire_timer, 1.0f);
  EXPECT_EQ(count_sound(kc::kShooterFireSound), 0);
  participant(Vec4{0, 30, 0, 1});
  s->kind18_fire_timer = 2.5f;
  s->update();
  EXPECT_EQ(shots(), 1u);
  EXPECT_NEAR(s->kind18_fire_timer, 1.5f + 1.0f / 60.0f, 1e-5f);
  s->update();
  EXPECT_EQ(shots(), 2u);
  EXPECT_EQ(count_sound(kc::kShooterFireSound), 2);
  auto* first = static_cast<LargeWorldObject*>(large_object_list().next->owner);
  EXPECT_EQ(first->variant, kc::kShooterShotVariant);
  EXPECT_GT(first->velocity.y, 0.0f);
}

}  // namespace
}  // namespace vantor
