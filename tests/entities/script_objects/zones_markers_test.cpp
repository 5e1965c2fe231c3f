// The script zone's growth, touch, succession and shrink, its push to the
// rim, the zone test and the spawn point; the direction marker's colours,
// placement, flash and pulse; the drifter group's counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/entity/radius_objects.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/script_objects/constants.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_zone.h"
#include "entities/world/kind_params.h"
#include "../kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace so = script_object_constants;

// Exercises zones, direction markers and drifters on the kind fixture, each through its own small
// fixture class. Objects are stepped by direct update() calls, with 60 steps to the second, and
// checked through their fields, the sounds and the calls the fixture counts. Zones are found
// through a global list and drifters share one global group record, so results depend on which
// objects exist and in which order they are hit.
class ZoneTest : public test::KindTest {
 protected:
  static std::vector<ScriptZone*> zones() {
    std::vector<ScriptZone*> out;
    // The list is circular, and its head is the node with a null owner, which ends the walk.
    for (ObjectListNode* n = script_zone_list().next; n->owner; n = n->next)
      out.push_back(static_cast<ScriptZone*>(static_cast<Entity*>(n->owner)));
    return out;
  }
  void step(ScriptZone* z, int n) {
    for (int i = 0; i < n; ++i) z->update();
  }
};

// Only the first zone is stepped, so its successor stays as created and adds no touch of its own.
// The limits of 1000 steps keep a zone that never changes state from hanging the test.
TEST_F(ZoneTest, AZoneGrowsToItsSizeIsTouchedMovesOnAndShrinksAway) {
  const Vec4 at{0, 0, 0, 1};
  auto* z = new ScriptZone(&at);
  EXPECT_EQ(count_sound(so::kZoneCreateSound), 1);
  EXPECT_EQ(z->radius, 1.0f);
  EXPECT_FALSE(z->flags & kObjectActive);
  step(z, 30);
  EXPECT_NEAR(z->radius, 1.0f + 0.5f * so::kZoneGrowth, 0.6f);
  step(z, 60);
  EXPECT_EQ(z->radius, so::kZoneMaxRadius);  // held at the maximum
  EXPECT_EQ(z->zone_state, zone_idle);
  participant(Vec4{10, 0, 0, 1});
  z->update();
  EXPECT_EQ(z->zone_state, zone_touched);
  EXPECT_EQ(kinds.zone_touches, 1);
  EXPECT_EQ(count_sound(so::kZoneTouchSound), 1);
  // T0 seconds after the touch the successor stands and the zone shrinks.
  int steps = 0;
  while (z->zone_state != zone_shrinking && steps < 1000) {
    EXPECT_EQ(zones().size(), 1u);
    z->update();
    ++steps;
  }
  EXPECT_NEAR(float(steps) / 60.0f, so::kZoneStartTime, 1.5f / 60.0f);
  EXPECT_EQ(zones().size(), 2u);
  EXPECT_EQ(count_sound(so::kZoneMoveSound), 1);
  EXPECT_EQ(kinds.zone_touches, 1);  // one touch only
  int shrink = 0;
  while (!(z->flags & kObjectQueued) && shrink < 1000) {
    z->update();
    ++shrink;
  }
  EXPECT_LE(z->radius, 1.0f);
  // The radius falls by kZoneShrink * kZoneMaxRadius each second, from the maximum down to 1.0,
  // which gives the time expected here.
  EXPECT_NEAR(float(shrink) / 60.0f, (so::kZoneMaxRadius - 1.0f) / (so::kZoneShrink * so::kZoneMaxRadius), 0.05f);
}

// The entity starts at distance 5 inside a radius of 10 and is moved straight outward, so y / x
// stays 4/3. The zone test is strict: a distance equal to the sum of both radii finds nothing, and
// 0.01 less finds the zone.
TEST_F(ZoneTest, TheZonePushesEntitiesToItsRimAndTheZoneTestExcludesTheRim) {
  const Vec4 at{0, 0, 0, 1};
  auto* z = new ScriptZone(&at);
  z->radius = 10.0f;
  const Vec4 inside{3, 4, 0, 1};
  auto* e = new EntityKind2(&inside);
  z->update();
  // Summed after the step, because update() may also have changed the zone's radius.
  const float r = e->radius + z->radius;
  EXPECT_NEAR(std::hypot(e->position.x, e->position.y), r, 1e-3f);
  EXPECT_NEAR(e->position.y / e->position.x, 4.0f / 3.0f, 1e-4f);
  const float reach = z->radius + 2.0f;
  const Vec4 rim{reach, 0, 0, 1}, in{reach - 0.01f, 0, 0, 1};
  EXPECT_EQ(object_find_in_radius(&rim, 2.0f), 0);
  EXPECT_EQ(object_find_in_radius(&in, 2.0f), 1);
}

// The place to avoid is where the participant will be, 20 * kSpawnLookAhead along x, not where it
// stands. Several picks are checked, as one could be clear by luck.
TEST_F(ZoneTest, TheSpawnPointKeepsClearOfTheParticipantsNextPlaces) {
  Participant* p = participant(Vec4{0, 0, 0, 1});
  p->velocity = Vec4{20, 0, 0, 0};
  for (int i = 0; i < 20; ++i) {
    Vec4 q;
    spawn_point_pick(&q);
    const float dx = q.x - 20.0f * so::kSpawnLookAhead, dy = q.y;
    // The limit is compared with a squared distance, so it is itself a square. The w term adds
    // nothing for a point with w of 1.
    EXPECT_GE(dx * dx + dy * dy + (q.w - 1) * (q.w - 1), so::kSpawnClearOfParticipants);
  }
}

class MarkerTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // At a given index the three colours differ (0.1, 0.2 and 0.3 at index 0), so a colour copied
    // from the wrong field shows up.
    for (int i = 0; i < 4; ++i) {
      record.colour_c[i] = 0.1f * float(i + 1);
      record.colour_d[i] = 0.2f * float(i + 1);
      record.colour_b[i] = 0.3f * float(i + 1);
    }
    record.scale = 1.0f;
    kinds.first[so::kMarkerKindNames[0]] = arena->add(&record);
  }
  KindParamRecord record{};
};

// The index is kept as given, even -1 or 5, while the colours come from the record. Both colour
// and colour_d are filled from the record's colour_d.
TEST_F(MarkerTest, ColoursComeFromTheKindBlockForAnIndexOutsideTheTable) {
  const Vec4 at{0, 0, 0, 1};
  auto* m = new DirectionMarker(&at, nullptr, nullptr, 0);
  EXPECT_EQ(m->colour[0], 1.0f);  // white until a scheme is applied
  EXPECT_EQ(m->colour_c[1], 1.0f);
  for (int32_t index : {-1, 0, 5}) {
    direction_marker_set_colours(m, index);
    EXPECT_EQ(direction_marker_colour_index(m), index);
    EXPECT_EQ(m->colour_b[2], record.colour_b[2]);
    EXPECT_EQ(m->colour[1], record.colour_d[1]);
    EXPECT_EQ(m->colour_d[3], record.colour_d[3]);
    EXPECT_EQ(m->colour_c[0], record.colour_c[0]);
  }
  EXPECT_STREQ(direction_marker_kind_name(7), direction_marker_kind_name(3));
  EXPECT_STRNE(direction_marker_kind_name(2), direction_marker_kind_name(3));
}

TEST_F(MarkerTest, TheMarkerStandsOffItsAnchorTowardItsTargetAndForgetsThemWhenTheyGo) {
  const Vec4 at{0, 0, 0, 1}, there{0, 50, 7, 1};
  Participant* anchor = participant(Vec4{10, 0, 0, 1});
  auto* target = new EntityKind2(&there);
  auto* m = new DirectionMarker(&at, nullptr, target, 0);
  m->update();
  EXPECT_EQ(m->position.x, 0.0f);  // no anchor: nothing moves
  direction_marker_set_anchor(m, anchor);
  m->update();
  // Along the surface (normal +z) from the anchor toward the target.
  const float dx = -10.0f, dy = 50.0f, len = std::hypot(dx, dy);
  EXPECT_NEAR(m->position.x, 10.0f + so::kMarkerOffset * dx / len, 1e-4f);
  EXPECT_NEAR(m->position.y, so::kMarkerOffset * dy / len, 1e-4f);
  EXPECT_NEAR(m->direction.z, 0.0f, 1e-6f);
  world_object_delete(target, 1);
  EXPECT_EQ(direction_marker_target(m), nullptr);
  world_object_delete(anchor, 1);
  EXPECT_EQ(direction_marker_anchor(m), nullptr);
}

TEST_F(MarkerTest, AFlashRunsASecondOfPulseAndIsIgnoredWhileItRuns) {
  const Vec4 at{0, 0, 0, 1}, there{0, 50, 0, 1};
  Participant* anchor = participant(Vec4{0, 0, 0, 1});
  auto* target = new EntityKind2(&there);
  auto* m = new DirectionMarker(&at, anchor, target, 0);
  const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  direction_marker_flash(m, &red);
  EXPECT_EQ(m->pulse_countdown, 1.0f);
  EXPECT_EQ(m->colour_d[0], 1.0f);
  direction_marker_flash(m, &blue);  // running: nothing
  EXPECT_EQ(m->colour_d[2], 0.0f);
  // 70 steps are about 1.17 seconds, enough to use up the countdown of 1.0, which must stop at
  // exactly 0.0 before another flash is accepted.
  for (int i = 0; i < 70; ++i) m->update();
  EXPECT_EQ(m->pulse_countdown, 0.0f);
  EXPECT_EQ(m->pulse, 0.0f);
  const float pulse = m->pulse;
  m->update();
  EXPECT_EQ(m->pulse, pulse);  // frozen at 0.0 countdown
  direction_marker_flash(m, &blue);
  EXPECT_EQ(m->colour_d[2], 1.0f);
}

// The group record is global, so it is reset on both sides of a test to keep counts from leaking
// into the next one.
class DrifterTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    drifter_group_reset();
  }
  void TearDown() override {
    drifter_group_reset();
    KindTest::TearDown();
  }
  static Drifter* drifter() {
    const Vec4 at{0, 0, 0, 1};
    const float colour[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    return new Drifter(&at, colour);
  }
};

// A kill is booked when the number left divides by six: seven drifters give one at 6 left and one
// at 0. The unmarked drifter is hit first so that the last hit falls on a marked one, which also
// sets cleared as no marked drifter was lost.
TEST_F(DrifterTest, EverySixthHitPaysAndTheLastMarkedOneClearsAnArmedGroup) {
  drifter_group_start_marking();
  std::vector<Drifter*> d;
  for (int i = 0; i < 6; ++i) d.push_back(drifter());
  drifter_group_stop_marking();
  Drifter* unmarked = drifter();
  EXPECT_EQ(drifter_group.drifter_count, 7);
  EXPECT_EQ(drifter_group.marked_count, 6);
  EXPECT_EQ(unmarked->marked, 0);
  const HitRecord shot{d[0], d[0], 1, 0};
  unmarked->hit(&shot);  // 6 left: the full kill
  EXPECT_EQ(kinds.kills.size(), 1u);
  for (int i = 0; i < 5; ++i) d[size_t(i)]->hit(&shot);  // 5 .. 1 left: no booking
  EXPECT_EQ(kinds.kills.size(), 1u);
  EXPECT_EQ(drifter_group.cleared, 0);
  d[5]->hit(&shot);  // 0 left, the last marked one
  EXPECT_EQ(kinds.kills.size(), 2u);
  EXPECT_EQ(drifter_group.cleared, 1);
}

// Expiry raises marked_lost but leaves drifter_count at 2, so the hit on the other one brings it
// to 1, not 0, and no kill is booked.
TEST_F(DrifterTest, AnExpiredMarkedDrifterIsLostAndLeavesTheCountsAsTheyWere) {
  drifter_group_start_marking();
  Drifter* a = drifter();
  Drifter* b = drifter();
  a->life = 0.0f;
  a->update();  // 0.0 - a step: expired
  EXPECT_TRUE(a->flags & kObjectQueued);
  EXPECT_EQ(drifter_group.marked_lost, 1);
  EXPECT_EQ(drifter_group.drifter_count, 2);
  EXPECT_EQ(drifter_group.marked_count, 2);
  const HitRecord shot{b, b, 1, 0};
  b->hit(&shot);
  EXPECT_EQ(drifter_group.cleared, 0);  // one was lost
  EXPECT_TRUE(kinds.kills.empty());
}

TEST_F(DrifterTest, TheDrifterPulsesWhileYoungAndKeepsItsColourBetween) {
  Drifter* d = drifter();
  d->update();
  EXPECT_EQ(d->colour[3], 1.0f);  // alpha unscaled
  EXPECT_LE(d->colour[0], d->base_colour[0]);
  // Past the young phase the colour must equal the base exactly, which shows that each step scales
  // from base_colour and not from the colour of the step before.
  d->age = 10.0f;
  d->update();
  EXPECT_EQ(d->colour[0], d->base_colour[0]);
  EXPECT_EQ(d->colour_d[2], d->base_colour[2]);
  EXPECT_EQ(d->velocity.y, so::kDrifterSpeed);
}

}  // namespace
}  // namespace vantor
