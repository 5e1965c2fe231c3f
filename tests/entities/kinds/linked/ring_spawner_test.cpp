// Kind 34, the ring spawner, configured as a script would: the charge, the
// one ring per cycle, the rest and the re-arm; the factory's spawner rings
// nothing; shots are absorbed while it is shielded; it faces its motion.
#include <gtest/gtest.h>

#include <vector>

#include "entities/kinds/constants.h"
#include "entities/kinds/linked/ring_spawner.h"
#include "entities/large_world_object.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

class RingServices : public test::KindServices {
 public:
  // Records the request and spawns nothing, so the field holds no ring members to disturb the
  // later steps.
  void spawn_entity_ring(int32_t kind, const Vec4*, int32_t count, float distance) override {
    rings.push_back({kind, count, distance});
  }
  struct Ring {
    int32_t kind, count;
    float distance;
  };
  std::vector<Ring> rings;
};

class RingSpawnerTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // After the base set-up, so that these services are the ones in force. They share the
    // fixture's field.
    world_services_set(&ring_services);
    ring_services.field = &field;
  }
  static EntityKind34* spawner(int32_t kind, int32_t count, float period) {
    const Vec4 at{0, 0, 0, 1};
    return entity_kind34_setup(::operator new(sizeof(EntityKind34)), &at, kind, count, period);
  }
  RingServices ring_services;
};

TEST_F(RingSpawnerTest, ACycleChargesReleasesOneRingRestsAndRearms) {
  EntityKind34* s = spawner(1, 6, 3.0f);
  EXPECT_EQ(s->hit_shield, 1);
  int steps = 0;
  // Charging: the first second.
  while (s->phase_timer >= 0.0f) {
    // The timer counts down through the charge, and the loop stops at the first step that takes it
    // below zero, one step before the release.
    s->update();
    ++steps;
  }
  EXPECT_TRUE(s->flags & kc::kRingSpawnerCharging);
  EXPECT_GT(s->charge_level, 0.0f);
  EXPECT_TRUE(ring_services.rings.empty());
  const float t = s->phase_timer;
  // Given a motion so that the release can be seen to stop it.
  s->velocity = Vec4{1, 1, 0, 0};
  s->update();  // the release leaves the timer alone
  ASSERT_EQ(ring_services.rings.size(), 1u);
  EXPECT_EQ(ring_services.rings[0].kind, 1);
  EXPECT_EQ(ring_services.rings[0].count, 6);
  EXPECT_EQ(ring_services.rings[0].distance, kc::kRingSpawnerRingDistance);
  EXPECT_EQ(s->phase_timer, t);
  EXPECT_EQ(s->velocity.x, 0.0f);
  // The re-arm sets the timer to the period of 3, above 1, so the loop ends on that very step and
  // the value is still untouched below. The limit of 120 steps keeps a timer that never re-arms
  // from hanging the test.
  for (int i = 0; i < 120 && s->phase_timer <= 1.0f; ++i) s->update();
  EXPECT_EQ(ring_services.rings.size(), 1u);  // once per cycle
  EXPECT_EQ(s->phase_timer, 3.0f);             // re-armed: drifting
  EXPECT_FALSE(s->flags & kc::kRingSpawnerCharging);
  // The shield was up from the set-up on and drops with the re-arm, so the spawner can be hit
  // while it drifts.
  EXPECT_EQ(s->hit_shield, 0);
  EXPECT_EQ(s->colour[0], kc::kRingSpawnerDriftColour[0]);
}

TEST_F(RingSpawnerTest, TheFactorysSpawnerRingsNothing) {
  EntityKind34* s = spawner(0, 0, 1.0f);
  // Ten seconds at sixty steps a second, many times the period of 1, so a ring from any cycle
  // would show.
  for (int i = 0; i < 600; ++i) s->update();
  EXPECT_TRUE(ring_services.rings.empty());
}

TEST_F(RingSpawnerTest, AShieldedSpawnerAbsorbsShotsAndAnOpenOneIsHit) {
  EntityKind34* s = spawner(0, 0, 1.0f);
  const Vec4 at{0, 0, 0, 1}, none{}, ahead{1, 0, 0, 0};
  LargeWorldObject* shot =
      large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &none, &ahead, 0, 0, 1.0f);
  const HitRecord by_shot{shot, shot, 3, 0};
  s->hit(&by_shot);
  // The shield swallows the shot by marking it struck, while the spawner is not queued.
  EXPECT_EQ(shot->struck, 1);
  EXPECT_FALSE(s->flags & kObjectQueued);
  const HitRecord by_other{s, s, 3, 0};
  // A hit from something other than a shot is ignored too while the shield is up.
  s->hit(&by_other);
  EXPECT_FALSE(s->flags & kObjectQueued);
  s->hit_shield = 0;
  // The same record as before: the mark left on the shot does not keep it from killing once the
  // shield is down.
  s->hit(&by_shot);
  EXPECT_TRUE(s->flags & kObjectQueued);
}

TEST_F(RingSpawnerTest, ItFacesAMotionLongerThanOne) {
  EntityKind34* s = spawner(0, 0, 1.0f);
  s->direction = Vec4{0, 1, 0, 0};
  // A length of exactly 1 is not enough, so the old heading stays.
  s->velocity = Vec4{1, 0, 0, 0};
  s->update_heading();
  EXPECT_EQ(s->direction.y, 1.0f);
  s->velocity = Vec4{2, 0, 0, 0};
  s->update_heading();
  // Turned in a single call, and to unit length: a velocity of 2 gives 1.
  EXPECT_EQ(s->direction.x, 1.0f);
}

}  // namespace
}  // namespace vantor
