// The participant ring: its outline and the direction marker it makes, the
// pulse through its states, the marks on participants inside it, the
// marker pointed at the nearest opponent, the idle meter's empty divisor,
// and the owner's leave, which takes the ring and its marker with it.
#include <gtest/gtest.h>

#include <cmath>

#include "../companion/companion_fixture.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant_ring.h"
#include "entities/script_objects/direction_marker.h"

namespace vantor {
namespace {

namespace pc = participant_constants;
using RingTest = test::CompanionTest;

// A participant controlled on this machine.
Participant* local(Participant* p) {
  object_set_local(&p->shared, true);
  return p;
}

ParticipantRingEntity* ring_for(Participant* owner) {
  return participant_ring_init(::operator new(sizeof(ParticipantRingEntity)), &owner->position, owner);
}

TEST_F(RingTest, TheSetUpBuildsAClosedOutlineAndAMarkerAnchoredAtTheOwner) {
  Participant* owner = participant({5, 5, 0, 1});
  ParticipantRingEntity* ring = ring_for(owner);
  EXPECT_EQ(ring->type_number, pc::kRingType);
  EXPECT_EQ(count_sound(pc::kRingSound), 1);
  EXPECT_FLOAT_EQ(ring->ring_points[0][0], pc::kRingOutlineRadius);
  for (int k = 0; k + 1 < 128; ++k) {
    EXPECT_FLOAT_EQ(ring->ring_points[2 * k + 1][0], ring->ring_points[2 * k + 2][0]);
    EXPECT_FLOAT_EQ(ring->ring_points[2 * k + 1][1], ring->ring_points[2 * k + 2][1]);
  }
  EXPECT_NEAR(ring->ring_points[255][0], ring->ring_points[0][0], 1e-5f);
  EXPECT_EQ(ring_list().next->owner, ring);
  // Its own marker (type 64) at the owner, pointing at nobody yet; the
  // owner's companion is not the ring's.
  ASSERT_NE(ring->companion, nullptr);
  EXPECT_EQ(ring->companion->type_number, 64);
  EXPECT_EQ(direction_marker_anchor(ring->companion), owner);
  EXPECT_EQ(direction_marker_target(ring->companion), nullptr);
  EXPECT_EQ(ring->companion->position.x, owner->position.x);
  owner->ring = ring;
  Companion* c = make(owner, 0);
  EXPECT_EQ(owner->companion, c);
  EXPECT_NE(static_cast<Entity*>(ring->companion), static_cast<Entity*>(c));
}

TEST_F(RingTest, ThePulseGrowsHoldsShrinksAndEnds) {
  Participant* owner = participant({0, 0, 0, 1});
  ParticipantRingEntity* ring = ring_for(owner);
  EXPECT_EQ(ring_pulse_running(ring), 0);
  ring_pulse_start(ring, 1000.0f);
  ring->update();
  EXPECT_EQ(ring->pulse_state, 1);
  EXPECT_LT(ring->scale_x, pc::kRingFullSize);
  EXPECT_EQ(ring_pulse_running(ring), 1);
  // A pulse whose end has passed moves one state a step, then ends.
  ring_pulse_start(ring, 0.0f);
  const int32_t expected[] = {2, 3, 0};
  for (int32_t state : expected) {
    ring->update();
    EXPECT_EQ(ring->pulse_state, state);
  }
  EXPECT_EQ(ring->scale_x, 0.0f);
  EXPECT_FALSE(std::isnan(ring->scale_x));
}

TEST_F(RingTest, APulsingRingMarksTheParticipantsInsideIt) {
  Participant* owner = participant({0, 0, 0, 1});
  object_set_local(&owner->shared, false);  // a copy: its ring marks
  owner->shared.slot = 3;
  owner->companion_deadline = 1.0e9f;
  Participant* inside = local(participant({2, 0, 0, 1}));
  Participant* outside = local(participant({500, 0, 0, 1}));
  ParticipantRingEntity* ring = ring_for(owner);
  // Past its growth: the ring is at its full size.
  ring_pulse_start(ring, 1000.0f);
  ring->pulse_end_time -= 600.0f;
  ring->update();
  ring->update();
  ASSERT_EQ(ring->pulse_state, 2);
  EXPECT_EQ(inside->ring_marks, 1u << 3);
  EXPECT_EQ(outside->ring_marks, 0u);
  // Idle again, the ring lets its marks go.
  ring->pulse_state = 0;
  ring->update();
  EXPECT_EQ(inside->ring_marks, 0u);
}

TEST_F(RingTest, TheMarkerPointsAtTheNearestLiveOpponentInItsColour) {
  Participant* owner = local(participant({0, 0, 0, 1}));
  ParticipantRingEntity* ring = ring_for(owner);
  Participant* far = local(participant({100, 0, 0, 1}));
  Participant* near = local(participant({30, 0, 0, 1}));
  Participant* idle = local(participant({10, 0, 0, 1}));  // its timer is not running
  for (Participant* p : {far, near, idle}) p->side = 1;
  far->companion_deadline = near->companion_deadline = 1.0e9f;
  const float hue[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 4; ++i) near->colour[i] = hue[i];
  DirectionMarker* marker = ring->companion;
  ring->update();
  EXPECT_EQ(direction_marker_target(marker), near);
  EXPECT_EQ(direction_marker_colour_index(marker), 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(marker->colour_c[i], hue[i]);
    EXPECT_EQ(marker->colour_d[i], hue[i]);
  }
  near->side = 0;  // the own side
  ring->update();
  EXPECT_EQ(direction_marker_target(marker), far);
  EXPECT_EQ(ring->position.x, owner->position.x);
  // No opponent in range: no target, the marker's own colours.
  far->side = 0;
  ring->update();
  EXPECT_EQ(direction_marker_target(marker), nullptr);
  EXPECT_EQ(direction_marker_colour_index(marker), -1);
}

TEST_F(RingTest, AnIdleRingLetsItsMarkerTargetGo) {
  Participant* owner = participant({0, 0, 0, 1});  // a copy: no nearest opponent
  ParticipantRingEntity* ring = ring_for(owner);
  Participant* other = participant({5, 0, 0, 1});
  direction_marker_set_target(ring->companion, other);
  ring->update();
  EXPECT_EQ(direction_marker_target(ring->companion), nullptr);
}

TEST_F(RingTest, TheIdleMeterShowsTheShortfallAndNothingBeforeTheFirstCount) {
  Participant* owner = local(participant({0, 0, 0, 1}));
  ParticipantRingEntity* ring = ring_for(owner);
  participant({40, 0, 0, 1})->side = 1;
  struct Case {
    int64_t sum, target;
    int32_t divisor, segments;
  };
  const Case cases[] = {{0, 10, 0, 0}, {0, 5, 10, 64}, {0, 50, 10, 128}, {10, 10, 10, 0}};
  for (const Case& k : cases) {
    owners.score = k.sum;
    owners.score_b = k.target;
    owners.divisor = k.divisor;
    EXPECT_EQ(ring_meter_segments(ring), k.segments) << "divisor " << k.divisor;
  }
}

TEST_F(RingTest, TheRingGoesWithItsOwnerAndTakesItsMarker) {
  Participant* owner = participant({0, 0, 0, 1});
  owner->ring = ring_for(owner);
  DirectionMarker* marker = owner->ring->companion;
  Companion* companion = make(owner, 0);
  owner->participant_leave(session_constants::kNoObjectId);
  EXPECT_TRUE(owner->ring->flags & kObjectQueued);
  EXPECT_TRUE(companion->flags & kObjectQueued);
  EXPECT_FALSE(marker->flags & kObjectQueued);
  delete owner->ring;
  EXPECT_EQ(owner->ring, nullptr);
  EXPECT_TRUE(marker->flags & kObjectQueued);
  // A marker that goes first leaves the ring without a dangling pointer.
  Participant* third = participant({9, 9, 0, 1});
  ParticipantRingEntity* second = ring_for(third);
  third->ring = second;
  delete second->companion;
  EXPECT_EQ(second->companion, nullptr);
  second->update();
  delete second;
}

}  // namespace
}  // namespace vantor
