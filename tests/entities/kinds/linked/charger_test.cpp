// Kind 6, the charger: the aim that starts a charge (sound 23, steering and
// thrust in the same step), the recovery, the head-on boundary, and the
// deflection of kind-1 hits at its front with its shared sound.
#include <gtest/gtest.h>

#include "entities/kinds/linked/charger.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

// Each test puts chargers at the origin facing +x, forces the mode, timer or velocity it needs,
// and runs a single update, contact or hit. Mode 0 aims, 1 charges and 2 recovers, and the tests
// check the steps between them as well as the value reported through the Entity base. The time of
// the last deflection sound is a global that the chargers share, so it is reset for every test.
class ChargerTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // A time far in the past lets the first deflection of a test sound, whatever an earlier test
    // left here.
    kind6_deflect_sound_time = -1.0e9;
  }
  // Facing +x at the origin.
  static EntityKind6* charger() {
    const Vec4 at{0, 0, 0, 1};
    EntityKind6* c = entity_kind6_setup(::operator new(sizeof(EntityKind6)), &at);
    // The facing is set by hand after setup, so the matrix has to be computed again or it would
    // still describe the old direction.
    c->direction = Vec4{1, 0, 0, 0};
    Mat44 m;
    c->local_matrix = *c->compute_matrix(&m);
    return c;
  }
};

TEST_F(ChargerTest, AnAimedChargerChargesWithSound23AndThrustsInTheSameStep) {
  EntityKind6* c = charger();
  participant(Vec4{50, 0, 0, 1});
  // With the timer already at the full delay, one update is enough to start the charge. That
  // update also has to set the timer back to 0.
  c->charge_mode_time = c->aim_delay;
  c->update();
  EXPECT_EQ(c->charge_mode, 1u);
  EXPECT_EQ(count_sound(kc::kChargerChargeSound), 1);
  EXPECT_GT(c->velocity.x, 0.0f);
  EXPECT_EQ(c->charge_mode_time, 0.0f);
}

TEST_F(ChargerTest, AnUnaimedChargerLetsItsAimTimeFallAndRecoveryEndsPastOneSecond) {
  EntityKind6* c = charger();
  participant(Vec4{-50, 1, 0, 1});  // behind it
  // The small remainder must end at exactly 0 after one update, not below it.
  c->charge_mode_time = 0.01f;
  c->update();
  EXPECT_EQ(c->charge_mode, 0u);
  EXPECT_EQ(c->charge_mode_time, 0.0f);
  struct Case {
    float gathered;
    uint32_t after;
  } cases[] = {{1.0f - 1.0f / 60.0f, 2u}, {1.0f, 0u}};
  // One sixtieth short of a second the charger is still recovering after the update; from a full
  // second it returns to aiming.
  for (const Case& k : cases) {
    c->charge_mode = 2;
    c->charge_mode_time = k.gathered;
    c->update();
    EXPECT_EQ(c->charge_mode, k.after) << k.gathered;
  }
  // The delay for the next aim lies in the half-open range from one to two times the base.
  EXPECT_GE(c->aim_delay, kc::kChargerAimBase);
  EXPECT_LT(c->aim_delay, 2.0f * kc::kChargerAimBase);
}

TEST_F(ChargerTest, AHeadOnBoundaryEndsTheChargeAndAnOutwardMotionChangesNothing) {
  // The normal points to -x. A velocity of +3 runs into it and is mirrored, 3 - 2 * 3 = -3, which
  // ends the charge; -3 already leaves the boundary, so mode and velocity stay.
  struct Case {
    Vec4 velocity;
    uint32_t mode_after;
    float vx_after;
  } cases[] = {{{3, 0, 0, 0}, 2u, 3.0f - 2.0f * 3.0f}, {{-3, 0, 0, 0}, 1u, -3.0f}};
  for (const Case& k : cases) {
    EntityKind6* c = charger();
    c->charge_mode = 1;
    c->velocity = k.velocity;
    const Vec4 n{-1, 0, 0, 0};
    c->on_contact(&n);
    EXPECT_EQ(c->charge_mode, k.mode_after);
    EXPECT_EQ(static_cast<const Entity*>(c)->state_word(), int32_t(k.mode_after));  // as the scripts count it
    EXPECT_FLOAT_EQ(c->velocity.x, k.vx_after);
    world_object_delete(c, 1);
  }
}

TEST_F(ChargerTest, KindOneHitsAtTheFrontAreDeflectedAndOthersKill) {
  struct Case {
    Vec4 from;        // the source's place
    Vec4 motion;      // and its motion
    uint32_t kind;
    bool deflected;
  } cases[] = {
      {{10, 0, 0, 1}, {-1, 0, 0, 0}, 1, true},   // in front
      {{10, 0, 0, 1}, {-1, 0, 0, 0}, 3, false},  // in front, but not a push
      {{-10, 0, 0, 1}, {}, 1, true},             // behind, not moving
      {{0, -10, 0, 1}, {0, -1, 0, 0}, 1, false}, // from the side, moving against the turned facing
  };
  for (const Case& k : cases) {
    EntityKind6* c = charger();
    Entity* s = new Entity(&k.from, 2, "");
    s->velocity = k.motion;
    test::g_kind_sounds.clear();
    // Only kind 1 can be deflected. The third case shows that a source behind the charger is
    // deflected too when it has no motion, so its place alone does not decide.
    const HitRecord r{s, s, k.kind, 0};
    c->hit(&r);
    EXPECT_EQ((c->flags & kObjectQueued) == 0, k.deflected) << k.from.x << " " << k.kind;
    EXPECT_EQ(c->hit_flash, k.deflected ? 1.0f : 0.0f);
    EXPECT_EQ(c->steer_lock, k.deflected ? kc::kChargerSteerLock : 0.0f);
    world_object_delete(s, 1);
    world_object_delete(c, 1);
    kind6_deflect_sound_time = -1.0e9;
  }
}

TEST_F(ChargerTest, TwoDeflectionsOnTwoChargersWithinTheIntervalSoundOnce) {
  EntityKind6* a = charger();
  EntityKind6* b = charger();
  const Vec4 at{10, 0, 0, 1};
  Entity* s = new Entity(&at, 2, "");
  s->velocity = Vec4{-1, 0, 0, 0};
  const HitRecord r{s, s, 1, 0};
  // No time passes between the two hits, so the second falls within the interval. It stays silent
  // although it lands on another charger, because the time is shared.
  a->hit(&r);
  b->hit(&r);
  EXPECT_EQ(count_sound(kc::kChargerDeflectSound), 1);
}

TEST_F(ChargerTest, TheFirstChargerBuildsTheSharedOutline) {
  EntityKind6* a = charger();
  EntityKind6* b = charger();
  EXPECT_EQ(a->outline_point_count, kc::kChargerOutlinePoints);
  // Comparing the pointers, not the values, proves that both chargers use one table.
  EXPECT_EQ(a->outline_points, b->outline_points);
  EXPECT_EQ(a->outline_points[0][0], kc::kChargerSourceOutline[0][0] * kc::kChargerOutlineScale);
  EXPECT_EQ(a->outline_points[39][0], 0.0f);
  // The oldest charger is first in the list; later ones join behind it.
  EXPECT_EQ(kind6_list().next->owner, a);
}

}  // namespace
}  // namespace vantor
