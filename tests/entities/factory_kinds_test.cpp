// The dropper and replicator kinds on a flat test field: the surface
// reflection they carry, the dropper's launch, drops, speed and hits, and
// the replicator's pairs, list, kill, ramp, update and split.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/dropper.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/replicator.h"
#include "entities/participants/participant.h"
#include "entities/rewards/entity_rewards.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"
#include "entities/rewards/reward_object.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

// Kept at namespace scope because the observer is a plain function with no access to the fixture.
// It gathers ids in the order they are triggered, so a test clears it just before the call it
// wants to measure.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }

// Takes w in as a fourth component, because the speed rule tested below does too: a velocity of
// (0, 0, 0, -1) counts as length 1, not 0.
float length4(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

class KindsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play_prepare_grids();
    // A fixed seed makes the draws repeatable. Tests that predict a random value copy this
    // generator just before the call under test and draw from the copy, which leaves the shared
    // one where the code expects it.
    mt19937_seed(&game_random(), 7);
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
  }
  void TearDown() override {
    // The observer goes first, so nothing the base tear-down triggers is recorded.
    sound_trigger_observer_set(nullptr);
    WorldTest::TearDown();
  }
  static ReplicatorEntity* member(Vec4 at = Vec4{0, 0, 0, 1}) { return new ReplicatorEntity(&at); }
  // A linked pair as the factory makes it.
  static std::pair<ReplicatorEntity*, ReplicatorEntity*> pair(Vec4 at = Vec4{0, 0, 0, 1}) {
    // The order of the two matters: the first argument of the link ends with cosine_pulse 1 and
    // the second with 0, and tests rely on which is which.
    ReplicatorEntity* f = member(at);
    ReplicatorEntity* g = member(Vec4{at.x + 1, at.y, at.z, 1});
    replicator_link_pair(f, g);
    return {f, g};
  }
};

// The velocity changes by -k * (v . n) * n when v . n is negative, and not at all otherwise. For v
// = (2, -3) and n = (0, 1) the product is -3, so y becomes -3 + 3k and x stays 2.
TEST(EntityReflectMotion, OnlyMotionIntoTheSurfaceIsTurned) {
  const float k = kc::kBounceFactor;
  struct Case {
    Vec4 v, n, out;
  } cases[] = {
      {{1, 0, 0, 0}, {-1, 0, 0, 0}, {1 - k, 0, 0, 0}},
      {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},       // moving away
      {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}},       // along the surface
      {{1, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}},       // no normal
      {{0, 0, 0, 1}, {0, 0, 0, -1}, {0, 0, 0, 1 - k}},  // w takes part
      {{2, -3, 0, 0}, {0, 1, 0, 0}, {2, -3 + 3 * k, 0, 0}},
  };
  for (const Case& c : cases) {
    WorldObject o(&c.v, 2, "");
    o.velocity = c.v;
    entity_reflect_motion(&o, &c.n);
    EXPECT_FLOAT_EQ(o.velocity.x, c.out.x);
    EXPECT_FLOAT_EQ(o.velocity.y, c.out.y);
    EXPECT_FLOAT_EQ(o.velocity.w, c.out.w);
  }
}

TEST_F(KindsTest, DropperLaunchesAtItsTargetOrIsOnlyKicked) {
  const Vec4 at{0, 0, 0, 1};
  // The constructor draws its kick from the shared generator, so the copy has to be taken before
  // the object is made; taken afterwards it would give the next kick instead.
  RandomMt19937 copy = game_random();
  Vec4 kick;
  random_vector(&kick, &copy, kc::kDropperKick);
  auto* alone = new DropperEntity(&at);
  EXPECT_EQ(alone->flags & kc::kDropperFlags, kc::kDropperFlags);
  EXPECT_EQ(alone->hits_left, 10);
  EXPECT_EQ(alone->drop_timer, kc::kDropperDropPeriod);
  EXPECT_TRUE(alone->flags & kObjectActive);
  EXPECT_FLOAT_EQ(alone->velocity.x, kick.x);
  EXPECT_FLOAT_EQ(alone->velocity.y, kick.y);

  // The target lies straight along x from the dropper, so the launch speed shows up in x alone and
  // y still holds the bare kick.
  const Vec4 there{100, 0, 0, 1};
  auto* target = new Participant(&there, "");
  target->shared.flags |= 0x0800;
  copy = game_random();
  random_vector(&kick, &copy, kc::kDropperKick);
  auto* launched = new DropperEntity(&at);
  EXPECT_FLOAT_EQ(launched->velocity.x, kc::kDropperLaunchSpeed + kick.x);
  EXPECT_FLOAT_EQ(launched->velocity.y, kick.y);
  // A target on the spot gives no launch.
  target->position = at;
  copy = game_random();
  random_vector(&kick, &copy, kc::kDropperKick);
  auto* on_spot = new DropperEntity(&at);
  EXPECT_FLOAT_EQ(on_spot->velocity.x, kick.x);
}

TEST_F(KindsTest, DropperDropsWhenItsTimerGoesBelowZeroAndHoldsItsCruisingSpeed) {
  const Vec4 at{0, 0, 0, 1};
  auto* d = new DropperEntity(&at);
  const float step = services.step_length();
  d->colour[0] = 0.0f;
  // One update takes a whole step off the timer, which lands on exactly 0. The drop needs a value
  // below 0, so none comes yet.
  d->drop_timer = step;
  d->update();
  EXPECT_EQ(d->colour[0], kc::kDropperColour[0]);  // rewritten every step
  EXPECT_EQ(d->drop_timer, 0.0f);
  EXPECT_EQ(test::listed_rewards(), 0u);  // reaching 0 is not enough
  // Half a step minus a whole one is -step / 2, the first value below zero, and the drop happens
  // in this update.
  d->drop_timer = step / 2;
  d->update();
  ASSERT_EQ(test::listed_rewards(), 1u);
  const auto* dropped = static_cast<const RewardObject*>(reward_list().next->owner);
  EXPECT_EQ(dropped->value, 1);
  EXPECT_NEAR(dropped->position.x, d->position.x, 0.5f);  // at the dropper, scattered
  EXPECT_EQ(d->drop_timer, kc::kDropperDropPeriod);  // restarts without the overshoot
  EXPECT_EQ(d->query_state, 1u);
  // These 600 updates bring three more drops, taking the total from one to four. A changed drop
  // period or step length means working out that count again.
  for (int i = 0; i < 600; ++i) d->update();
  EXPECT_NEAR(length4(d->velocity), kc::kDropperCruiseSpeed, 8.0f);  // the kicks keep it near
  EXPECT_EQ(test::listed_rewards(), 4u);

}

// A speed L becomes L + (c - L) * r, so (3, 0, 4, 0) goes from 5 to 5 + (c - 5) * r. Zero speed
// has no direction to scale along and must come back as zero, not as the NaN that 0 / 0 would
// give.
TEST(DropperSpeed, PulledTowardTheCruisingSpeedAndZeroStaysZero) {
  const float c = kc::kDropperCruiseSpeed, r = kc::kDropperSpeedRate;
  struct Case {
    Vec4 in;
    float length;
  } cases[] = {
      {{c, 0, 0, 0}, c},
      {{0, 0, 0, 0}, 0.0f},
      {{0, 2 * c, 0, 0}, 2 * c + (c - 2 * c) * r},
      {{3, 0, 4, 0}, 5 + (c - 5) * r},
      {{0, 0, 0, -1}, 1 + (c - 1) * r},
  };
  for (const Case& k : cases) {
    Vec4 v = k.in;
    dropper_speed_regulate(&v);
    EXPECT_NEAR(length4(v), k.length, 1e-4f);
    EXPECT_FALSE(std::isnan(v.x));
    // The direction is kept.
    if (k.length > 0.0f) { EXPECT_NEAR(v.x * length4(k.in), k.in.x * length4(v), 1e-3f); }
  }
}

// The counter starts at 10 and the kill waits until it is negative: the tenth hit leaves 0 and a
// living dropper, the eleventh leaves -1 and queues it.
TEST_F(KindsTest, DropperSurvivesTenHitsAndTheEleventhKills) {
  const Vec4 at{0, 0, 0, 1};
  auto* d = new DropperEntity(&at);
  HitRecord hit{d, d, 1, 0};
  for (int i = 1; i <= 10; ++i) {
    d->hit(&hit);
    EXPECT_EQ(d->hits_left, 10 - i);
    EXPECT_FALSE(d->flags & kObjectQueued);
  }
  d->hit(&hit);
  EXPECT_EQ(d->hits_left, -1);
  EXPECT_TRUE(d->flags & kObjectQueued);
}

// The return value is the speed and the direction is the velocity divided by it: (0, 3, 4) gives 5
// and a y of 3 / 5 = 0.6.
TEST_F(KindsTest, DropperFacingFollowsTheMotion) {
  const Vec4 at{0, 0, 0, 1};
  auto* d = new DropperEntity(&at);
  d->velocity = Vec4{0, 3, 4, 0};
  EXPECT_FLOAT_EQ(dropper_facing_update(d), 5.0f);
  EXPECT_FLOAT_EQ(d->direction.y, 0.6f);
  // A speed this small is not divided by, so the direction takes the raw velocity. It does not
  // keep its former value, whose x was 0, nor become a unit vector, whose x would be 1.
  d->velocity = Vec4{1e-8f, 0, 0, 0};
  (void)dropper_facing_update(d);
  EXPECT_EQ(d->direction.x, 1e-8f);  // too short: kept as it was
}

TEST_F(KindsTest, ReplicatorSetUpShareTheOutlineAndListTheNewestFirst) {
  // The count is global, so the checks compare with its value at the start and do not assume zero.
  const int32_t live = replicator_live_count;
  ReplicatorEntity* a = member();
  EXPECT_EQ(replicator_outline_built, 1);
  const float first = replicator_outline[2][0];
  EXPECT_FLOAT_EQ(replicator_outline[0][0], kc::kReplicatorRadius);
  EXPECT_FLOAT_EQ(replicator_outline[23][0], kc::kReplicatorRadius);  // the circle closes
  // Points 1 and 2 share a height, which fits an outline stored as pairs of segment ends: 24
  // points then make 12 segments.
  EXPECT_NEAR(replicator_outline[1][1], replicator_outline[2][1], 1e-6f);
  ReplicatorEntity* b = member();
  ReplicatorEntity* c = member();
  EXPECT_EQ(replicator_outline[2][0], first);
  EXPECT_EQ(b->outline_points, a->outline_points);
  EXPECT_EQ(b->outline_point_count, 24);
  EXPECT_EQ(b->flags & kc::kReplicatorFlags, kc::kReplicatorFlags);
  EXPECT_EQ(b->colour[0], kc::kReplicatorStartRed);
  EXPECT_EQ(b->burst_scale, kc::kReplicatorLink);
  EXPECT_EQ(replicator_live_count, live + 3);
  world_object_delete(b, 1);
  EXPECT_EQ(replicator_live_count, live + 2);
  // The newest member is the first node: back from the last, oldest first.
  std::vector<WorldObject*> order;
  // The list is a ring whose head node has a null owner, and that null ends the walk. New members
  // go in next to the head, so following previous gives the order of creation, without the deleted
  // b.
  for (ObjectListNode* n = replicator_list().previous; n->owner; n = n->previous) order.push_back(n->owner);
  EXPECT_EQ(order, (std::vector<WorldObject*>{a, c}));
  EXPECT_EQ(replicator_list().next->owner, c);
  replicator_list_delete_all();
  EXPECT_EQ(replicator_live_count, live);
  EXPECT_TRUE(object_list_empty(replicator_list()));
  replicator_list_delete_all();  // nothing left: calls nothing
}

TEST_F(KindsTest, ReplicatorDestroyBreaksThePairAndTheSurvivorLeaves) {
  auto [f, g] = pair();
  EXPECT_EQ(f->partner, g);
  EXPECT_EQ(g->partner, f);
  EXPECT_EQ(f->cosine_pulse, 1);
  EXPECT_EQ(g->cosine_pulse, 0);
  g->velocity = Vec4{1, 2, 0, 0};
  world_object_delete(f, 1);
  EXPECT_EQ(g->partner, nullptr);
  // A member whose partner is gone queues itself and does nothing more in that update: the timer
  // does not advance, the velocity is neither pulled nor damped, and no grid query is requested.
  const float timer = g->split_timer;
  g->update();
  EXPECT_TRUE(g->flags & kObjectQueued);
  EXPECT_EQ(g->split_timer, timer);
  EXPECT_EQ(g->velocity.y, 2.0f);
  EXPECT_EQ(g->query_state, 0u);
}

TEST_F(KindsTest, ReplicatorKillTakesThePartnerWithOneReward) {
  auto [f, g] = pair();
  HitRecord hit{nullptr, nullptr, 1, 0};
  g->kill(&hit);
  EXPECT_TRUE(f->flags & kObjectQueued);
  EXPECT_TRUE(g->flags & kObjectQueued);
  EXPECT_EQ(services.queued.size(), 2u);
  EXPECT_EQ(test::listed_rewards(), 0u);  // type 17 drops nothing
  // A member without a partner or with a queued partner dies alone.
  ReplicatorEntity* lone = member();
  lone->kill(&hit);
  EXPECT_TRUE(lone->flags & kObjectQueued);
  auto [p, q] = pair();
  services.entity_queue_removal(q);
  p->kill(&hit);
  // Two from the first pair, one for the lone member, q queued by hand and then p make five.
  // Queuing q a second time through its partner would make six.
  EXPECT_EQ(services.queued.size(), 5u);
}

// From 0 to 1, x is a + t * B and y is 1 + t * C; past 1 the two swap roles and count from t - 1.
// At 1.5 both are therefore half way along the second segment. Times below zero are not clamped
// but run on along the first segment, as the -7 case shows.
TEST(ReplicatorColourRamp, SegmentsMeetAtOneAndCloseAtTheWrap) {
  const float a = kc::kReplicatorRampA;
  struct Case {
    double t;
    Vec4 out;
  } cases[] = {
      {0.0, {a, 1.0f, 0.0f, 1.0f}},
      {1.0, {1.0f, a, 0.0f, 1.0f}},
      {0.5, {a + 0.5f * kc::kReplicatorRampB, 1.0f + 0.5f * kc::kReplicatorRampC, 0.0f, 1.0f}},
      {1.5, {1.0f + 0.5f * kc::kReplicatorRampC, a + 0.5f * kc::kReplicatorRampB, 0.0f, 1.0f}},
      {kc::kReplicatorHueWrap, {a, 1.0f, 0.0f, 1.0f}},
      {-7.0, {a - 7.0f * kc::kReplicatorRampB, 1.0f - 7.0f * kc::kReplicatorRampC, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    Vec4 out;
    replicator_colour_ramp(&out, c.t);
    EXPECT_FLOAT_EQ(out.x, c.out.x) << c.t;
    EXPECT_FLOAT_EQ(out.y, c.out.y) << c.t;
    EXPECT_EQ(out.z, 0.0f) << c.t;
    EXPECT_EQ(out.w, 1.0f) << c.t;
  }
  // The largest double below 1 still falls in the first segment, so its end is compared with the
  // start of the second; a gap there would show as a jump in colour.
  Vec4 below;
  replicator_colour_ramp(&below, std::nextafter(1.0, 0.0));
  EXPECT_NEAR(below.x, 1.0f, 1e-6f);
  EXPECT_NEAR(below.y, a, 1e-6f);
}

TEST_F(KindsTest, ReplicatorUpdateSpringsAndPulsesWithoutSplittingAtOne) {
  auto [f, g] = pair();
  g->position = Vec4{10, 0, 0, 1};
  g->cosine_pulse = 0;
  const float step = services.step_length();
  g->split_timer = 1.0f - step;
  // Float rounding could leave the sum just beside 1, and the test would then say nothing about
  // the strict comparison, so the premise is asserted first.
  ASSERT_EQ(g->split_timer + step, 1.0f);  // reaches exactly 1.0
  const int32_t live = replicator_live_count;
  g->update();
  EXPECT_EQ(replicator_live_count, live);  // not strictly above 1.0: no split
  // The spring pulls toward the partner, then the damping.
  const float pulled = (0.0f - 10.0f) * kc::kReplicatorLink;
  // The order is spring, then a share of the velocity difference to the partner, then damping.
  // With g at x = 10 and f at rest at 0, x ends as -10 * link * (1 - link) * damping.
  const float matched = pulled + (f->velocity.x - pulled) * kc::kReplicatorLink;
  EXPECT_FLOAT_EQ(g->velocity.x, matched * kc::kReplicatorDamping);
  // The size follows the timer after it has advanced. The sine is right because cosine_pulse is 0
  // for g.
  const float s = std::fma(std::sin(g->split_timer * kc::kReplicatorSizeRate), kc::kReplicatorSizeDepth, 1.0f);
  EXPECT_FLOAT_EQ(g->scale_x, s);
  EXPECT_FLOAT_EQ(g->radius, s * kc::kReplicatorRadius);
  EXPECT_EQ(g->query_state, 1u);
  EXPECT_FLOAT_EQ(g->query_radius, g->radius * kc::kReplicatorSpread);
  // A pulse wave of 0 gives scale 1 and radius R.
  g->split_timer = -1.0f / 60.0f;
  g->velocity = Vec4{};
  // The step brings the timer from -1/60 to 0, where the sine is exactly 0, so the size can be
  // compared without a tolerance.
  g->update();
  EXPECT_EQ(g->scale_x, 1.0f);
  EXPECT_EQ(g->radius, kc::kReplicatorRadius);
}

// The live count is overwritten by hand to reach the limit without making that many members. At
// the limit a timer past 1 wraps through fmod and no split takes place.
TEST_F(KindsTest, ReplicatorWrapsItsTimerWhenThePopulationIsFull) {
  auto [f, g] = pair();
  const int32_t saved = replicator_live_count;
  replicator_live_count = kc::kReplicatorPopulationLimit;
  f->split_timer = 1.5f;
  f->update();
  EXPECT_EQ(replicator_live_count, kc::kReplicatorPopulationLimit);
  EXPECT_FLOAT_EQ(f->split_timer, float(std::fmod(1.5 + 1.0 / 60.0, kc::kReplicatorTimerWrap)));
  // The limit is checked once, before a split that adds two members, so starting one below it ends
  // one above it.
  replicator_live_count = kc::kReplicatorPopulationLimit - 1;
  f->split_timer = 1.5f;
  f->update();
  EXPECT_EQ(replicator_live_count, kc::kReplicatorPopulationLimit + 1);
  // The real number of members is the saved count plus the two the split made; the global has to
  // agree with it again before they are deleted.
  replicator_live_count = saved + 2;
}

TEST_F(KindsTest, ReplicatorSplitMakesTwoPairsInTheGivenDrawOrder) {
  auto [t, p] = pair(Vec4{0, 0, 0, 1});
  p->position = Vec4{20, 0, 0, 1};
  t->hue = 0.5f;
  p->hue = 1.9f;
  // The ten draws: T's timer, P's timer, A's offset, B's offset, A's and B's timers.
  RandomMt19937 gen = game_random();
  // The generator was copied after the pair was made, so whatever the constructors drew is already
  // behind it. Four timers take one draw each and the two offsets three each, which makes the ten.
  const float l = kc::kReplicatorLink;
  // The brackets fix the order of the float products, and with it the rounding; the timers are
  // compared for exact equality below.
  const float t_timer = l * (float(mt19937_next(&gen)) * kc::kReplicatorTimerFraction);
  const float p_timer = l * (float(mt19937_next(&gen)) * kc::kReplicatorTimerFraction);
  Vec4 oa, ob;
  random_vector(&oa, &gen, kc::kReplicatorSpread);
  random_vector(&ob, &gen, kc::kReplicatorSpread);
  const float a_timer = l * (float(mt19937_next(&gen)) * kc::kReplicatorTimerFraction);
  const float b_timer = l * (float(mt19937_next(&gen)) * kc::kReplicatorTimerFraction);
  const int32_t live = replicator_live_count;
  g_sounds.clear();
  replicator_split(t, p);
  ReplicatorEntity* a = t->partner;
  ReplicatorEntity* b = p->partner;
  ASSERT_NE(a, p);
  ASSERT_NE(b, t);
  EXPECT_EQ(replicator_live_count, live + 2);
  EXPECT_EQ(a->partner, t);
  EXPECT_EQ(b->partner, p);
  // The owner links run crosswise: a is paired with t but linked to p, and b is paired with p but
  // linked to t.
  EXPECT_EQ(a->owner_link, p);
  EXPECT_EQ(b->owner_link, t);
  EXPECT_FALSE(a->flags & kObjectHidden);
  EXPECT_TRUE(b->flags & kObjectHidden);
  EXPECT_EQ(t->cosine_pulse, 1);
  EXPECT_EQ(p->cosine_pulse, 1);
  EXPECT_EQ(a->cosine_pulse, 0);
  EXPECT_EQ(b->cosine_pulse, 0);
  EXPECT_EQ(t->split_timer, t_timer);
  EXPECT_EQ(p->split_timer, p_timer);
  EXPECT_EQ(a->split_timer, a_timer);
  EXPECT_EQ(b->split_timer, b_timer);
  EXPECT_FLOAT_EQ(a->position.x, 0.0f + oa.x);
  EXPECT_FLOAT_EQ(b->position.x, 20.0f + ob.x);
  // The new members copy the hue as it was before the split moves it on, so a stays at 0.5 while t
  // goes to 0.5 + link. The hue of p is wrapped as well.
  EXPECT_EQ(a->hue, 0.5f);
  EXPECT_EQ(b->hue, 1.9f);
  EXPECT_FLOAT_EQ(t->hue, 0.5f + l);
  EXPECT_FLOAT_EQ(p->hue, float(std::fmod(double(1.9f + l), kc::kReplicatorHueWrap)));
  Vec4 c;
  // Colours come from the final hues: p from its advanced and wrapped one, a from the one it
  // copied.
  replicator_colour_ramp(&c, double(p->hue));
  EXPECT_EQ(p->colour[0], c.x);
  replicator_colour_ramp(&c, double(a->hue));
  EXPECT_EQ(a->colour[1], c.y);
  EXPECT_EQ(g_sounds, std::vector<int32_t>{kc::kReplicatorSplitSound});
  // Owner links are cleared when the owner goes.
  world_object_delete(p, 1);
  // Deleting p clears both kinds of reference to it, the owner link of a and the partner of b, so
  // neither is left dangling.
  EXPECT_EQ(a->owner_link, nullptr);
  EXPECT_EQ(b->partner, nullptr);
}

TEST_F(KindsTest, ReplicatorWaveAndSounds) {
  ReplicatorEntity* m = member(Vec4{3, 4, 5, 1});
  m->hue = 1.0f;
  m->colour_wave();
  ASSERT_EQ(services.waves.size(), 1u);
  // The member sits at z = 5, but the wave is placed on the plane z = 0.
  EXPECT_EQ(services.waves[0].point.z, 0.0f);
  EXPECT_EQ(services.waves[0].point.w, 1.0f);
  EXPECT_EQ(services.waves[0].phase, kc::kReplicatorWavePhase);
  EXPECT_EQ(services.waves[0].clamp, 0);
  EXPECT_EQ(services.waves[0].saturation, 1.0f);
  // The wave also overwrites the member's red with the phase times a factor, whatever its hue of 1
  // would give.
  EXPECT_EQ(m->colour[0], kc::kReplicatorWavePhase * kc::kReplicatorWaveColour);
  g_sounds.clear();
  m->sounds();
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{149, 150}));
  // They play when the member has appeared.
  g_sounds.clear();
  m->on_spawn_complete();
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{149, 150}));
}

}  // namespace
}  // namespace vantor
