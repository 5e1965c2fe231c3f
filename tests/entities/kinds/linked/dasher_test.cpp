// Kind 27, the dasher: its four states (the snap to the mark that closes
// the saved angle's window, the hold that keeps it still, the dash with its
// trail), the hits it ignores while charging and dashing, and the bounce
// that advances its angle.
#include <gtest/gtest.h>

#include "entities/kinds/constants.h"
#include "entities/kinds/linked/dasher.h"
#include "entities/kinds/kinds_fixture.h"
#include "render/batches/effect_requests.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

// The dasher is driven through its states by setting state, timer and angles directly, then
// stepping it. State 1 aligns, 2 holds, 3 dashes, and the end of a dash leads back to 0. The dash
// queues its trail in a global effect queue, which is emptied before and after each test so that
// its size can be compared exactly.
class DasherTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // The pointer refers to an int, not to a real particle system, so code run by these tests may
    // check it against null but must not read through it.
    particle_system = reinterpret_cast<ParticleSystem*>(&stand_in_);
    effect_request_queue.clear();
  }
  void TearDown() override {
    particle_system = nullptr;
    effect_request_queue.clear();
    KindTest::TearDown();
  }
  static EntityKind27* dasher() {
    const Vec4 at{0, 0, 0, 1};
    return entity_kind27_setup(::operator new(sizeof(EntityKind27)), &at);
  }
  int stand_in_ = 0;
};

TEST_F(DasherTest, TheAlignSnapsToTheMarkClosingTheSavedAnglesWindow) {
  const float* a = kc::kDasherMarks;
  // A saved angle on a mark snaps to that mark, and one past the third mark wraps to 0. The dash
  // axis alternates between x and y along the marks, and the first two use the other speed
  // constant.
  struct Case {
    float saved;
    float snapped;
    Vec4 dash;
  } cases[] = {
      {a[0], a[0], {kc::kDasherDashSpeedB, 0, 0, 0}},
      {a[1], a[1], {0, kc::kDasherDashSpeedB, 0, 0}},
      {a[2], a[2], {kc::kDasherDashSpeed, 0, 0, 0}},
      {a[2] + 0.1f, 0.0f, {0, kc::kDasherDashSpeed, 0, 0}},
  };
  for (const Case& c : cases) {
    EntityKind27* d = dasher();
    d->state = 1;
    d->saved_angle = c.saved;
    d->spin_angle = c.saved;
    // The limit of 400 steps turns an alignment that never comes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 400 && d->state == 1; ++i) d->state_align(1.0f / 60.0f);
    EXPECT_EQ(d->state, 2) << c.saved;
    EXPECT_EQ(d->spin_angle, c.snapped) << c.saved;
    EXPECT_EQ(d->dash_vector.x, c.dash.x);
    EXPECT_EQ(d->dash_vector.y, c.dash.y);
    EXPECT_EQ(d->charging, 1);
    world_object_delete(d, 1);
  }
  EntityKind27* still = dasher();
  still->state = 1;
  still->spin_rate = 0.0f;
  for (int i = 0; i < 100; ++i) still->state_align(1.0f / 60.0f);
  EXPECT_EQ(still->state, 1);  // a saved angle of 0 never aligns
}

TEST_F(DasherTest, TheHoldKeepsItStillThenTheDashRunsWithItsTrailAndStops) {
  EntityKind27* d = dasher();
  d->state = 2;
  d->charging = 1;
  d->dash_vector = Vec4{kc::kDasherDashSpeed, 0, 0, 0};
  // The hold needs a velocity to remove; starting from rest, the check below would prove nothing.
  d->velocity = Vec4{5, 5, 0, 0};
  d->update();
  EXPECT_EQ(d->velocity.x, 0.0f);
  // The world counts it by the state it is in: charging is state 2.
  const Entity& counted = *d;
  EXPECT_EQ(counted.state_word(), 2);
  // One update with the hold time used up both changes the state and starts the dash, so velocity
  // and trail are expected in the same step.
  d->timer = kc::kDasherHoldTime;
  d->update();
  EXPECT_EQ(d->state, 3);
  EXPECT_EQ(counted.state_word(), 3);
  EXPECT_EQ(d->velocity.x, kc::kDasherDashSpeed);
  // The queue was last emptied in SetUp, so an exact match also shows that the earlier hold step
  // queued nothing.
  EXPECT_EQ(effect_request_queue.size(), size_t(kc::kDasherExhaustCount));
  EXPECT_EQ(d->query_state, 1u);
  d->timer = kc::kDasherDashTime;
  d->update();
  EXPECT_EQ(d->state, 0);
  EXPECT_EQ(d->charging, 0);
  EXPECT_EQ(d->trail, 0);
  EXPECT_EQ(d->velocity.x, 0.0f);
  EXPECT_LT(d->timer, kc::kDasherSpinTime);
}

TEST_F(DasherTest, HitsWhileChargingOrDashingAreIgnored) {
  // The cases differ only in the charging flag; the state stays as setup left it. The same kind-3
  // hit is ignored with the flag at 1 and kills with it at 0.
  struct Case {
    uint8_t charging;
    bool dies;
  } cases[] = {{1, false}, {0, true}};
  for (const Case& c : cases) {
    EntityKind27* d = dasher();
    d->charging = c.charging;
    const HitRecord r{d, d, 3, 0};
    d->hit(&r);
    EXPECT_EQ((d->flags & kObjectQueued) != 0, c.dies);
    world_object_delete(d, 1);
  }
}

TEST_F(DasherTest, ABounceIntoTheEdgeAdvancesTheAngleAndOneAlongItDoesNot) {
  EntityKind27* d = dasher();
  // Against the normal (-1, 0), a velocity of (0, 3) has no part into the edge, so the angle stays
  // 0. A velocity of (3, 0) runs straight into it, turns to -3 and adds one bounce phase.
  const Vec4 n{-1, 0, 0, 0};
  d->velocity = Vec4{0, 3, 0, 0};
  d->on_contact(&n);
  EXPECT_EQ(d->spin_angle, 0.0f);
  d->velocity = Vec4{3, 0, 0, 0};
  d->on_contact(&n);
  EXPECT_EQ(d->velocity.x, -3.0f);
  EXPECT_EQ(d->spin_angle, kc::kDasherBouncePhase);
}

}  // namespace
}  // namespace vantor
