// Kinds 17 and 18: the pusher's death from the front or from anything but a
// shot and its growth from every other shot, its push of overlapping
// entities, the segment test, the waves' scale; the shooter's once-a-second
// shot at the nearest participant of this peer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "entities/hit_wave/constants.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/pusher.h"
#include "entities/kinds/reach_lanes.h"
#include "entities/large_world_object.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/kinds_fixture.h"
#include "platform/maths/random.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

// Entities are built by setup functions in raw storage from operator new, and the hits are handed
// to them directly, so a test runs no collision pass and depends only on the fields set here.
class PusherTest : public test::KindTest {
 protected:
  // Facing +x at the origin.
  static EntityKind17* pusher() {
    const Vec4 at{0, 0, 0, 1};
    EntityKind17* p = entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at);
    p->direction = Vec4{1, 0, 0, 0};
    return p;
  }
  // The shot starts with its last position equal to its position, so it has travelled nothing yet
  // and only its velocity tells where it is heading.
  static LargeWorldObject* shot(Vec4 from, Vec4 velocity) {
    const Vec4 none{}, ahead{1, 0, 0, 0};
    LargeWorldObject* s =
        large_world_object_init(::operator new(sizeof(LargeWorldObject)), &from, &none, &ahead, 0, 0, 1.0f);
    s->last_position = from;
    s->velocity = velocity;
    return s;
  }
  // Counts the whole list up to the first node without an owner, whoever fired the shots, so a
  // test that uses it must not create shots of its own.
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
  // A new pusher for each case, or the growth of one case would carry into the next.
  for (const Case& c : cases) {
    EntityKind17* p = pusher();
    const float r = p->radius;
    LargeWorldObject* s = shot(c.from, c.velocity);
    const HitRecord hit{s, s, 3, 0};
    p->hit(&hit);
    // Death shows as the queued flag. The object itself stays readable until it is deleted below.
    EXPECT_EQ((p->flags & kObjectQueued) != 0, c.dies) << c.name;
    if (!c.dies) {
      // Growth is exactly one unit of radius per hit, and the scale is worked out from the grown
      // radius, not the old one. The wide shot flies the same way as the killing one but 30 units
      // to the side, so heading alone does not kill.
      EXPECT_EQ(p->radius, r + 1.0f) << c.name;
      EXPECT_FLOAT_EQ(p->scale_x, kc::kPusherGrowScale * (r + 1.0f));
      EXPECT_EQ(p->kind17_glow, 1.0f);
    }
    world_object_delete(s, 1);
    world_object_delete(p, 1);
  }
  EntityKind17* p = pusher();
  // The pusher stands in as the source of its own hit. It is not a shot, so no direction is
  // weighed and the hit kills.
  const HitRecord wave{p, p, 3, 0};
  p->hit(&wave);
  EXPECT_TRUE(p->flags & kObjectQueued);
  // Two deaths so far, the frontal shot's and this one. The sounds are not cleared between the
  // cases.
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
    // The push looks for its neighbours in the grid's cells, so both entities run their after-move
    // update before the step.
    o->update_after_move();
    p->update_after_move();
    p->update();
    // A coinciding entity gets a kick in a random direction, so only the fact of motion can be
    // tested. The sign is checked below just where there is an offset to push along.
    EXPECT_EQ(o->velocity.x != 0.0f || o->velocity.y != 0.0f, c.pushed) << c.at.x;
    if (c.at.x > 0.0f && c.pushed) { EXPECT_GT(o->velocity.x, 0.0f); }
    world_object_delete(o, 1);
    world_object_delete(p, 1);
  }
}

// The first case lies exactly 1 from the segment with a reach of 1, so the rim counts as within.
// In the third both ends coincide: the point is the root of 13, about 3.6, away, inside the reach
// of 4.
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
    // The closest point is written even when it is out of reach: for x = 9 it is clamped to the
    // end at 5, a distance of 4 against a reach of 1.
    EXPECT_EQ(q.x, c.cx);
  }
}

TEST_F(PusherTest, AWavesScaleFollowsItsRadius) {
  const Vec4 at{0, 0, 0, 1};
  HitWave* w = owned_object_init(::operator new(sizeof(HitWave)), &at, nullptr, 7, nullptr, 20.0f, 60.0f);
  w->update();
  w->post_update();
  // Measured against the radius after the step, so the test holds however far the wave has grown
  // in it.
  EXPECT_FLOAT_EQ(w->scale_x, w->radius * hit_wave_constants::kWaveScaleFactor);
  EXPECT_FLOAT_EQ(w->scale_z, w->scale_x);
}

TEST_F(PusherTest, TheShooterFiresOnceASecondAtTheNearestParticipant) {
  const Vec4 at{0, 0, 0, 1};
  EntityKind18* s = entity_kind18_setup(::operator new(sizeof(EntityKind18)), &at);
  EXPECT_GE(s->kind18_fire_timer, 0.0f);
  EXPECT_LT(s->kind18_fire_timer, 1.0f);
  // Half a step short of 1: adding 1/60 gives about 1.008, which is due, and taking 1 off leaves
  // about 0.008.
  s->kind18_fire_timer = 1.0f - 1.0f / 120.0f;
  s->update();
  EXPECT_EQ(shots(), 0u);  // nobody to fire at: the timer drops all the same
  EXPECT_LT(s->kind18_fire_timer, 1.0f);
  EXPECT_EQ(count_sound(kc::kShooterFireSound), 0);
  participant(Vec4{0, 30, 0, 1});
  // More than one shot is owed, yet a step fires only one: 2.5 + 1/60 - 1 leaves about 1.517. The
  // rest is kept, so the very next step fires again.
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


// The push as first written, reading the pusher's own fields each time.
void plain_separate(EntityKind17* self, float s, float k) {
  if (!entity_grid) return;
  kind_grid_square(self->position, s, [&](int32_t row, int32_t column) {
    const ObjectListNode& head = entity_grid[row * 32 + column].head;
    for (const ObjectListNode* node = head.next; node != &head && node->owner; node = node->next) {
      auto* o = static_cast<Entity*>(node->owner);
      // Without this the pusher would find itself at distance zero, kick itself twice and use up
      // random draws.
      if (o == self) continue;
      Vec4 d = v4_sub(o->position, self->position);
      const float q = v4_dot(d, d);
      const float r = o->radius + self->radius;
      // Strictly less, so entities that just touch are left alone.
      if (!(q < r * r)) continue;
      // Below this squared distance there is no usable direction to normalise, so both get random
      // kicks instead.
      if (q >= kc::kPusherLevel) {
        const float len = vec4_normalize(&d);
        // The push grows with the overlap: radii adding up to 8 at a distance of 6 give 2 times
        // the strength and gain. Only the other entity moves.
        o->velocity = v4_add(o->velocity, v4_mul(d, (r - len) * k * kc::kPusherGain));
      } else {
        Vec4 kick;
        random_vector(&kick, &game_random(), 1.0f);
        // The pusher draws its kick first and the other second. Swapping them would hand each the
        // other's random numbers.
        self->velocity = v4_add(self->velocity, kick);
        random_vector(&kick, &game_random(), 1.0f);
        o->velocity = v4_add(o->velocity, kick);
      }
    }
  });
}

TEST_F(PusherTest, PushesMatchThePlainWalkBitForBit) {
  struct Case {
    uint32_t seed;
    int pushers, others;
    float spread;
    float reach;  // the square's half size, over the radius
    int gone;     // others deleted before the pushes: holes in the cells
  } cases[] = {{1, 3, 10, 8.0f, 0.0f, 0},    {2, 20, 80, 40.0f, 0.0f, 0}, {3, 30, 200, 70.0f, 6.0f, 0},
               {4, 10, 60, 1200.0f, 0.0f, 0}, {5, 15, 40, 5.0f, 40.0f, 0}, {6, 12, 150, 30.0f, 4.0f, 13},
               {7, 5, 7, 3.0f, 0.0f, 2},     {8, 20, 400, 14.0f, 0.0f, 30},  {9, 12, 700, 9.0f, 3.0f, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // The layout has its own generator, so the scene depends on the case's seed alone and not on
    // draws from the game's.
    RandomMt19937 layout;
    mt19937_seed(&layout, c.seed);
    std::vector<Entity*> all;
    std::vector<EntityKind17*> pushers;
    for (int i = 0; i < c.pushers + c.others; ++i) {
      // Off the plane too: every component takes part in the reach.
      Vec4 at{random_float_scaled(&layout, c.spread), random_float_scaled(&layout, c.spread),
              random_float_scaled(&layout, 2.0f), 1.0f + random_float_scaled(&layout, 1.0f)};
      // About one entity in six takes the place of an earlier one, w included, so that the kick
      // branch is reached.
      if (!all.empty() && mt19937_next(&layout) % 6 == 0) at = all[mt19937_next(&layout) % all.size()]->position;
      Entity* e;
      if (i < c.pushers) {
        pushers.push_back(entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at));
        e = pushers.back();
      } else {
        e = new Entity(&at, 2, "");
        e->radius = 1.0f + float(mt19937_next(&layout) % 8);
      }
      e->position.w = at.w;  // construction makes it 1
      e->update_after_move();
      all.push_back(e);
    }
    for (int i = 0; i < c.gone; ++i) {
      // Picks among the others only, as the list of pushers must keep pointing at live entities.
      const size_t at = size_t(c.pushers) + mt19937_next(&layout) % (all.size() - size_t(c.pushers));
      world_object_delete(all[at], 1);
      all.erase(all.begin() + std::ptrdiff_t(at));
    }
    std::vector<Vec4> start;
    for (Entity* e : all) start.push_back(e->velocity);
    // Seeded again before each run, because the kicks must draw the same numbers in the plain walk
    // and in both scans.
    mt19937_seed(&game_random(), c.seed + 100);
    for (EntityKind17* p : pushers) plain_separate(p, p->radius + c.reach, kc::kPusherStrength);
    std::vector<Vec4> want;
    for (Entity* e : all) want.push_back(e->velocity);
    // One draw more after the pushes: it agrees only if both walks used up the same number of
    // random values.
    const uint32_t want_draw = mt19937_next(&game_random());
    // The scan eight at a time where the processor has it, and four.
    const bool eight = reach_lanes_eight;
    // Where the processor lacks the wide scan, both rounds run four at a time.
    for (const bool lanes : {eight, false}) {
      SCOPED_TRACE(lanes ? "eight" : "four");
      reach_lanes_eight = lanes;
      for (size_t i = 0; i < all.size(); ++i) all[i]->velocity = start[i];
      mt19937_seed(&game_random(), c.seed + 100);
      for (EntityKind17* p : pushers) p->separate(p->radius + c.reach, kc::kPusherStrength);
      // Put back before the comparison, since a failing ASSERT leaves the test at once and would
      // let the changed setting reach later tests.
      reach_lanes_eight = eight;
      // Compares bytes, so even a zero of the other sign fails. The order in which pushes are
      // added up therefore matters.
      for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(std::memcmp(&all[i]->velocity, &want[i], sizeof(Vec4)), 0) << i;
      EXPECT_EQ(mt19937_next(&game_random()), want_draw);
    }
    for (Entity* e : all) world_object_delete(e, 1);
  }
}

}  // namespace
}  // namespace vantor
