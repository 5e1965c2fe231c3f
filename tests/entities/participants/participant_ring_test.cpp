// The participant ring: its outline and the companion it keeps, the pulse
// through its states, the marks on participants inside it, the companion's
// indicator at the nearest opponent, the idle meter's empty divisor, and the
// owner's leave, which takes the ring and the companion with it.
#include <gtest/gtest.h>

#include <cmath>

#include "../companion/companion_fixture.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant_ring.h"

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

TEST_F(RingTest, TheSetUpBuildsAClosedOutlineAndTheOwnersCompanion) {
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
  // The ring makes no companion of its own; the owner's, made after it, is
  // the ring's too, and a ring made after the companion finds it.
  EXPECT_EQ(ring->companion, nullptr);
  owner->ring = ring;
  Companion* c = make(owner, 0);
  EXPECT_EQ(owner->companion, c);
  EXPECT_EQ(ring->companion, c);
  EXPECT_EQ(ring_for(owner)->companion, c);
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

TEST_F(RingTest, TheIndicatorPointsAtTheNearestLiveOpponent) {
  Participant* owner = local(participant({0, 0, 0, 1}));
  ParticipantRingEntity* ring = ring_for(owner);
  owner->ring = ring;
  make(owner, 0);
  Participant* far = local(participant({100, 0, 0, 1}));
  Participant* near = local(participant({30, 0, 0, 1}));
  Participant* idle = local(participant({10, 0, 0, 1}));  // its timer is not running
  for (Participant* p : {far, near, idle}) p->side = 1;
  far->companion_deadline = near->companion_deadline = 1.0e9f;
  ring->update();
  EXPECT_EQ(ring->companion->indicator_target, near);
  EXPECT_EQ(ring->companion->indicator_colour_index, 1);
  near->side = 0;  // the own side
  ring->update();
  EXPECT_EQ(ring->companion->indicator_target, far);
  EXPECT_EQ(ring->position.x, owner->position.x);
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

TEST_F(RingTest, TheRingGoesWithItsOwnerAndTakesItsCompanion) {
  Participant* owner = participant({0, 0, 0, 1});
  owner->ring = ring_for(owner);
  Companion* companion = make(owner, 0);
  owner->participant_leave(session_constants::kNoObjectId);
  EXPECT_TRUE(owner->ring->flags & kObjectQueued);
  EXPECT_TRUE(companion->flags & kObjectQueued);
  delete owner->ring;
  EXPECT_EQ(owner->ring, nullptr);
  // Without a ring the companion still leaves with its participant.
  Participant* alone = participant({4, 4, 0, 1});
  Companion* own = make(alone, 1);
  alone->participant_leave(session_constants::kNoObjectId);
  EXPECT_TRUE(own->flags & kObjectQueued);
  // A companion that goes first leaves the ring without a dangling pointer.
  Participant* third = participant({9, 9, 0, 1});
  ParticipantRingEntity* second = ring_for(third);
  third->ring = second;
  make(third, 0);
  companion_delete(second->companion, 1);
  EXPECT_EQ(second->companion, nullptr);
  second->update();
}

}  // namespace
}  // namespace vantor
