// The kill rewards: units by type number in table denominations, the reward
// object's life, and the attraction and collection by the participants
// controlled here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/radius_objects.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/linked/crawler.h"
#include "entities/kinds/script_driven_entity.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/participants/participant.h"
#include "entities/rewards/constants.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/rewards/reward_object.h"
#include "entities/rewards/reward_spin.h"
#include "entities/world/world_update.h"
#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"
#include "support/floating_texts_view.h"
#include "../record_fixture.h"
#include "sound/frontend/sound_triggers.h"
#include "../world_fixture.h"
#include "../scripted/scripted_fixture.h"

namespace vantor {
namespace {

namespace rc = reward_constants;

// Holds what the observer heard since SetUp last emptied it. The tests ask it for counts, not for
// the order.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
int heard(int32_t id) { return int(std::count(g_sounds.begin(), g_sounds.end(), id)); }

// A type-28 entity: participants touching it neither claim nor collect.
class Blocker : public WorldObject {
 public:
  // The node is built with its owner before this body runs, so it can go straight into the zone
  // list. A test may still change the radius and type number afterwards, as the list keeps only
  // the node.
  explicit Blocker(const Vec4& at) : WorldObject(&at, 28, nullptr) {
    radius = 2.0f;
    object_list_append(&script_zone_list(), &node);
  }
  // The list does not own the zone, so it has to take itself out, or later walks would step
  // through a dead node.
  ~Blocker() override { object_list_unlink(&node); }
  ObjectListNode node{this};
};

// Records whose script calls, which a collect makes, move the first of the
// participants given, grow it and toggle its widened reach: the candidates
// change under the search.
class MovingRecords : public test::RecordServices {
 public:
  void script_list_call_number(const char* name, int32_t n) override {
    // The base records the call first, so the tests on calls still work. With no participants
    // given this class then behaves just like its base.
    RecordServices::script_list_call_number(name, n);
    if (!moved || moved->empty()) return;
    Participant* p = moved->front();
    p->position.x += 0.75f;
    p->radius += 0.5f;
    // Slot 4 above nought widens the reach, so each collect turns the widening on or off. A step
    // that remembered position, radius or reach from before a collect would then differ from one
    // that reads them again.
    p->timers.slots[4] = p->timers.slots[4] > 0.0f ? 0.0f : 1.0f;
  }
  // Points at a vector inside the test that set it, so it has to be nulled before those
  // participants are deleted.
  std::vector<Participant*>* moved = nullptr;
};

class RewardTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    participant_services_set(&records);
    mt19937_seed(&game_random(), 11);
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
    floating_texts_reset();
    // The pickup sound's last time and its toggle are globals, like the generator and the texts
    // above. Left as they were, a pickup in one test could silence the first sound of the next.
    reward_pickup_sound_time = rc::kPickupSoundTimeStart;
    reward_pickup_toggle = 0;
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    participant_services_set(nullptr);
    WorldTest::TearDown();
  }
  static Participant* local(Vec4 at) { return test::participant_here(at); }
  static RewardObject* reward(Vec4 at, int32_t value = 1) {
    auto* r = new RewardObject(&at, value);
    // Stops whatever launch the constructor gave, so a velocity seen later comes from the step
    // under test alone.
    r->velocity = Vec4{};
    return r;
  }
  MovingRecords records;
};

TEST_F(RewardTest, UnitsByTypeNumberArePlacedInTableDenominations) {
  // The hit's kind matters as much as the type: type 2 gives two units for kind 1 but none for 0
  // or 2, while type 9 gives none for kind 1 and two for kind 3.
  struct Case {
    int32_t type;
    uint32_t kind;
    int32_t units;
  } cases[] = {
      {2, 1, 2},   {62, 3, 1},  {9, 1, 0},  {9, 3, 2},  {2, 0, 0},  {2, 2, 0},  {39, 1, 5},
      {55, 1, 20}, {1, 1, 0},   {80, 1, 0}, {81, 1, 0}, {65, 1, 0}, {3, 1, 5},  {14, 1, 0},
      {41, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
    const Vec4 at{10, 20, 0, 1};
    // A plain entity of the type number: it keeps no count of a kind.
    Entity killed(&at, c.type, "");
    const HitRecord record{nullptr, nullptr, c.kind, 0};
    entity_reward_by_type(&record, &killed);
    // Adds up the values of the listed rewards, not their number, since the same units may be
    // split into different denominations from draw to draw.
    EXPECT_EQ(test::listed_reward_units(), c.units);
    for (const ObjectListNode* n = reward_list().next; n->owner; n = n->next) {
      const auto* r = static_cast<const RewardObject*>(n->owner);
      EXPECT_NE(std::find(std::begin(rc::kDenominations), std::end(rc::kDenominations), r->value),
                std::end(rc::kDenominations));
      EXPECT_NEAR(r->position.x, at.x, rc::kScatter);
      EXPECT_LT(r->velocity.x * r->velocity.x + r->velocity.y * r->velocity.y + r->velocity.z * r->velocity.z,
                rc::kSpeedLimitSq);
    }
    // The list is global, so the units of this case would otherwise be added to those of the next.
    reward_list_clear();
  }
  // Type 59 drops only while its reward flag is set.
  const Vec4 at{0, 0, 0, 1};
  ScriptedEntity flagged(&at, nullptr);
  const HitRecord record{nullptr, nullptr, 1, 0};
  entity_reward_by_type(&record, &flagged);
  EXPECT_EQ(test::listed_reward_units(), 0);
  flagged.script_flag = 1;
  entity_reward_by_type(&record, &flagged);
  EXPECT_EQ(test::listed_reward_units(), 10);
}

TEST_F(RewardTest, ThePickWalksDownFromARandomStartAndNeverExceedsTheUnitsLeft) {
  for (int32_t units : {-3, 0, 1, 2, 3, 4, 7, 12}) {
    // A copy of the generator foretells the draw without using it up: the pick below then takes
    // the same number from the real one.
    RandomMt19937 copy = game_random();
    int32_t expected = 1;
    // With no units left the answer is 1, and no start is drawn from the copy.
    if (units > 0) {
      const uint32_t start = mt19937_next(&copy) % rc::kDenominationCount;
      // Walks down from the drawn place to the first denomination that fits. Larger ones above the
      // start are not tried even when they would fit, so the start sets the upper bound.
      for (int32_t j = int32_t(start); j >= 0; --j)
        if (rc::kDenominations[j] <= units) {
          expected = rc::kDenominations[j];
          break;
        }
    }
    EXPECT_EQ(reward_denomination_pick(units), expected) << units;
  }
  // A participant's drop lives longer and is launched slower.
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  // The return value is the units actually placed, here the whole of the one asked for.
  EXPECT_EQ(reward_spawn(p, 1), 1);
  const auto* r = static_cast<const RewardObject*>(reward_list().next->owner);
  EXPECT_FLOAT_EQ(r->lifetime, rc::kLifetime * rc::kParticipantLifetimeFactor);
  delete p;
}

TEST_F(RewardTest, AnUnclaimedRewardBlinksInItsLastSecondAndExpiresAClaimedOneStays) {
  RewardObject* free_one = reward(Vec4{500, 0, 0, 1});
  RewardObject* claimed = reward(Vec4{600, 0, 0, 1});
  const Vec4 there{700, 0, 0, 1};
  Participant* p = local(there);
  // The claim is made by hand and the attraction is never stepped, so the distances between these
  // objects play no part.
  claimed->owner_link = p;
  bool blanked = false, restored_after_blank = false;
  // At most 540 steps, nine seconds at sixty a second, as a bound in case the reward should never
  // expire. The loop ends as soon as the unclaimed one is queued.
  for (int i = 0; i < 60 * 9 && !(free_one->flags & kObjectQueued); ++i) {
    free_one->update();
    claimed->update();
    if (free_one->blink_hidden) blanked = true;
    // Needs a hidden step first, so it proves that the colours came back after a blank and not
    // merely that they started visible.
    if (blanked && !free_one->blink_hidden) restored_after_blank = true;
    EXPECT_EQ(claimed->blink_hidden, 0);
  }
  EXPECT_TRUE(free_one->flags & kObjectQueued);
  EXPECT_TRUE(blanked);
  EXPECT_TRUE(restored_after_blank);
  EXPECT_FALSE(claimed->flags & kObjectQueued);
  // Shows that the claimed one really did outlive its lifetime, so its staying is owed to the
  // claim and not to a loop that ended early.
  EXPECT_GE(claimed->age, claimed->lifetime);
  delete p;
}

TEST_F(RewardTest, ANearParticipantClaimsPullsAndCollectsWithTheMilestoneAndOneSoundPerInterval) {
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  records.records[0].milestone = 0;
  RewardObject* far = reward(Vec4{200, 0, 0, 1});
  RewardObject* near = reward(Vec4{5, 0, 0, 1}, 2);
  rewards_attract_step();
  EXPECT_EQ(far->owner_link, nullptr);
  EXPECT_EQ(near->owner_link, p);
  EXPECT_LT(near->velocity.x, 0.0f);  // pulled toward the participant
  // Put by hand within touching distance, so the next step collects it instead of pulling it
  // nearer.
  near->position = Vec4{0.5f, 0, 0, 1};
  rewards_attract_step();
  EXPECT_TRUE(near->flags & kObjectQueued);
  // Both totals rise by the reward's value of 2, not by one for each pickup.
  EXPECT_EQ(records.records[0].collected, 2);
  EXPECT_EQ(records.records[0].entry_credit, 2);
  EXPECT_EQ(p->glow_level, rc::kPickupGlow);
  EXPECT_EQ(records.calls.back(), std::string(rc::kScriptCallback) + " 2");
  // The milestone branch: message, sound 172, milestone 0 -> 100.
  EXPECT_EQ(heard(rc::kMilestoneSound), 1);
  EXPECT_EQ(live_messages().size(), 1u);
  EXPECT_EQ(records.records[0].milestone, 100);
  EXPECT_EQ(heard(rc::kPickupSoundA), 1);
  // A second pickup at once: the count text, no second pickup sound.
  RewardObject* next = reward(Vec4{0.5f, 0, 0, 1});
  rewards_attract_step();
  EXPECT_TRUE(next->flags & kObjectQueued);
  EXPECT_EQ(live_labels().size(), 1u);
  // No time passes between the two pickups, so the interval is still running. Both sounds are
  // added up because the toggle could have chosen either one for a second pickup.
  EXPECT_EQ(heard(rc::kPickupSoundA) + heard(rc::kPickupSoundB), 1);
  delete p;
}

TEST_F(RewardTest, TheMilestoneSteps) {
  // Reaching the milestone moves it to the next hundred above: 0 goes to 100, 950 to 1000 and 1000
  // to 1100. A total of 10 is short of 60, so that milestone stays.
  struct Case {
    int32_t milestone, collected, after;
  } cases[] = {{0, 5, 100}, {950, 960, 1000}, {1000, 1003, 1100}, {60, 10, 60}};
  for (const Case& c : cases) {
    const Vec4 at{0, 0, 0, 1};
    Participant* p = local(at);
    records.records[0].milestone = c.milestone;
    // One less than the wanted total, as the reward made below has the default value of 1 and its
    // pickup supplies the rest.
    records.records[0].collected = c.collected - 1;
    reward(Vec4{0.5f, 0, 0, 1});
    rewards_attract_step();
    EXPECT_EQ(records.records[0].milestone, c.after) << c.milestone;
    delete p;
    reward_list_clear();
  }
}

TEST_F(RewardTest, ATypeTwentyEightContactBlocksClaimAndCreditButTheRewardStillGoes) {
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  auto* blocker = new Blocker(Vec4{1, 0, 0, 1});
  RewardObject* r = reward(Vec4{3, 0, 0, 1});
  rewards_attract_step();
  EXPECT_EQ(r->owner_link, nullptr);
  // Called directly, since the step would not choose this participant. The reward is queued all
  // the same, but nothing is credited.
  r->collect(p);
  EXPECT_TRUE(r->flags & kObjectQueued);
  EXPECT_EQ(records.records[0].collected, 0);
  // The reward itself is pushed out of the blocker.
  RewardObject* inside = reward(Vec4{1.5f, 0, 0, 1});
  // The blocker sits at x = 1 and the reward at 1.5 starts at rest, so being pushed away from the
  // centre gives it a positive x velocity.
  inside->update();
  EXPECT_GT(inside->velocity.x, 0.0f);
  delete blocker;
  delete p;
}

TEST_F(RewardTest, OnlyFourCandidatesAndOnlyParticipantsHereClaimAndATieKeepsTheFirst) {
  std::vector<Participant*> ps;
  for (int i = 0; i < 5; ++i) ps.push_back(local(Vec4{1000.0f * float(i), 0, 0, 1}));
  // Five units from the fifth participant, and so well within reach; it stays unclaimed because
  // the first four have already filled the candidates.
  RewardObject* fifth = reward(Vec4{4000 + 5, 0, 0, 1});
  rewards_attract_step();
  EXPECT_EQ(fifth->owner_link, nullptr);
  const Vec4 elsewhere{-1000, 0, 0, 1};
  Participant* copy = new Participant(&elsewhere, "");  // not controlled here
  RewardObject* by_copy = reward(Vec4{-995, 0, 0, 1});
  rewards_attract_step();
  EXPECT_EQ(by_copy->owner_link, nullptr);
  // Now the reward at 5 is equally far from the participants at 0 and at 10. A later candidate has
  // to be strictly nearer to take over, so the first keeps it.
  ps[1]->position = Vec4{10, 0, 0, 1};
  RewardObject* between = reward(Vec4{5, 0, 0, 1});
  rewards_attract_step();
  EXPECT_EQ(between->owner_link, ps[0]);
  delete copy;
  for (Participant* p : ps) delete p;
}

TEST_F(RewardTest, AClaimDiesWithItsParticipantAndTheRewardDriftsFree) {
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  RewardObject* r = reward(Vec4{5, 0, 0, 1});
  rewards_attract_step();
  ASSERT_EQ(r->owner_link, p);
  // Deleting the participant clears the reward's link by itself; the check on the next line comes
  // before any further step.
  delete p;
  EXPECT_EQ(r->owner_link, nullptr);
  rewards_attract_step();  // follows no link to the participant that is gone
  EXPECT_EQ(r->owner_link, nullptr);
  EXPECT_FALSE(r->flags & kObjectQueued);
}

// A reward's claim and velocity after a step.
struct EdgeEnd {
  Vec4 velocity;
  int owner;  // the participant's index, -1 for none
};

// The step as first written: each candidate read and tested in turn.
void plain_attract_step() {
  // Holds pointers and no copied values, so position, radius and reach are read anew for each
  // reward. A collect that moves a participant thus affects the rewards handled after it in the
  // same step.
  Participant* candidates[rc::kMostCandidates];
  int32_t count = 0;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if ((p->flags & kObjectQueued) || !object_is_local(&p->shared)) continue;
    if (object_find_in_radius(&p->position, p->radius) != 0) continue;
    // The limit is tested after the filters, so a participant that is queued, not local or
    // touching a zone uses up none of the places.
    if (count == rc::kMostCandidates) break;
    candidates[count++] = p;
  }
  // The rewards are gathered before any is handled, so what a collect does to the list cannot
  // disturb the walk over it.
  std::vector<RewardObject*> rewards;
  for (ObjectListNode* node = reward_list().next; node->owner; node = node->next)
    rewards.push_back(static_cast<RewardObject*>(node->owner));
  auto sub = [](const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
  auto dot = [](const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; };
  for (RewardObject* r : rewards) {
    if (r->flags & kObjectQueued) continue;
    Participant* chosen = nullptr;
    // Type number 1 is a participant, and its claim holds however far away it is, without a new
    // search. A link to anything else is dropped and the reward searches afresh.
    if (r->owner_link && r->owner_link->type_number == 1) {
      chosen = static_cast<Participant*>(r->owner_link);
    } else {
      r->owner_link = nullptr;
      float best = 0.0f;
      for (int32_t i = 0; i < count; ++i) {
        Participant* q = candidates[i];
        const Vec4 d = sub(q->position, r->position);
        // Summed in the order x, y, z, w. Rounding makes another order give another float now and
        // then, enough to change a claim right at the edge of the reach.
        const float d2 = dot(d, d);
        float reach = q->radius + r->radius + rc::kAttractMargin;
        if (q->timers.slots[4] > 0.0f) reach *= rc::kReachFactor;
        // Written as a negated less-than, so a distance that is not a number is refused too.
        if (!(d2 < reach * reach)) continue;
        if (!chosen || d2 < best) {
          chosen = q;
          best = d2;
        }
      }
      if (!chosen) continue;
    }
    r->owner_link = chosen;
    const Vec4 d = sub(chosen->position, r->position);
    const float d2 = dot(d, d);
    // Touching uses the two radii alone, without the margin or the widening. A reward can
    // therefore be claimed and collected in the same step, and it then keeps its velocity.
    const float touch = chosen->radius + r->radius;
    if (d2 < touch * touch) {
      r->collect(chosen);
      continue;
    }
    // Not nought here: the distance is at least the touching distance, and the participants in
    // these tests have a radius above nought, so the division below holds.
    const float dist = std::sqrt(d2);
    const Vec4 u{d.x / dist, d.y / dist, d.z / dist, d.w / dist};
    // Keeps a share of the old velocity and adds a pull of fixed strength along the unit vector,
    // so the distance sets its direction but not its size.
    r->velocity = Vec4{r->velocity.x * rc::kKeep + u.x * rc::kPull, r->velocity.y * rc::kKeep + u.y * rc::kPull,
                       r->velocity.z * rc::kKeep + u.z * rc::kPull, r->velocity.w * rc::kKeep + u.w * rc::kPull};
  }
}

// Seeded crowds of rewards about one to five participants (widened reaches,
// equal distances, claims and pickups among them, rewards of many radii),
// stepped a few times: the rewards end as the one-by-one search leaves them.
TEST_F(RewardTest, TheStepMatchesTheOneByOneSearchBitForBit) {
  struct Case {
    uint32_t seed;
    int participants, rewards;
    float spread;
  } cases[] = {{1, 1, 30, 20.0f}, {2, 4, 200, 60.0f}, {3, 5, 120, 30.0f}, {4, 3, 400, 15.0f}, {5, 2, 60, 4.0f}};
  struct End {
    Vec4 velocity;
    int owner;  // the participant's index, -1 for none, -2 for the other claimant
    bool queued;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::vector<End> ends[3];
    for (int form = 0; form < 3; ++form) {
      RandomMt19937 g;
      // Every form starts from the same seed and must make the same draws in the same order to get
      // the same scene. A draw added for one form only would shift everything after it.
      mt19937_seed(&g, c.seed);
      auto place = [&] {
        Vec4 v{random_float_scaled(&g, c.spread), random_float_scaled(&g, c.spread), 0.0f, 1.0f};
        // Now and then on a whole step: equal distances to two of them.
        if (mt19937_next(&g) % 4 == 0) v = Vec4{std::round(v.x), std::round(v.y), 0.0f, 1.0f};
        return v;
      };
      std::vector<Participant*> ps;
      for (int i = 0; i < c.participants; ++i) {
        ps.push_back(local(place()));
        // Radii run from 1 to 4, and about one participant in three has the widened reach.
        ps.back()->radius = 1.0f + float(mt19937_next(&g) % 4);
        if (mt19937_next(&g) % 3 == 0) ps.back()->timers.slots[4] = 1.0f;
        // Some stand off the plane, in z and in w.
        if (mt19937_next(&g) % 2) {
          ps.back()->position.z = random_float_scaled(&g, 2.0f);
          ps.back()->position.w = 1.0f + random_float_scaled(&g, 2.0f);
        }
      }
      records.moved = &ps;
      // A claim on something that is not a participant is dropped.
      const Vec4 aside{0.0f, 0.0f, 0.0f, 1.0f};
      auto* other = new WorldObject(&aside, 4, nullptr);
      std::vector<RewardObject*> rs;
      for (int i = 0; i < c.rewards; ++i) {
        rs.push_back(reward(place(), 1 + int32_t(mt19937_next(&g) % 3)));
        // Runs of one radius with others between them, the first reward's none.
        const uint32_t size = mt19937_next(&g) % 6;
        if (i == 0) rs.back()->radius = 0.0f;
        else if (size < 2) rs.back()->radius = 0.5f + float(size + mt19937_next(&g) % 3);
        rs.back()->velocity = Vec4{random_float_scaled(&g, 3.0f), random_float_scaled(&g, 3.0f), 0.0f, 0.0f};
        // Of ten values, two start the reward claimed by some participant and one claimed by the
        // other object; the remaining seven leave it free.
        const uint32_t claim = mt19937_next(&g) % 10;
        if (claim < 2) rs.back()->owner_link = ps[mt19937_next(&g) % ps.size()];
        if (claim == 2) rs.back()->owner_link = other;
      }
      // Seeded again once the scene stands, so that anything the making drew from the game's
      // generator does not carry over into the steps.
      mt19937_seed(&game_random(), c.seed + 7);
      for (int step = 0; step < 3; ++step) {
        form == 0 ? plain_attract_step() : rewards_attract_step();
        // Moves the rewards still alive by their velocity, so later steps meet new distances and
        // pulled rewards arrive to be collected.
        for (RewardObject* r : rs)
          if (!(r->flags & kObjectQueued)) r->position = Vec4{r->position.x + r->velocity.x, r->position.y + r->velocity.y,
                                                             r->position.z + r->velocity.z, r->position.w};
      }
      for (RewardObject* r : rs) {
        const auto owner = std::find(ps.begin(), ps.end(), r->owner_link);
        const int index = r->owner_link == other ? -2 : owner == ps.end() ? -1 : int(owner - ps.begin());
        ends[form].push_back(End{r->velocity, index, (r->flags & kObjectQueued) != 0});
      }
      // Cleared before the participants are deleted, as the records would otherwise keep a pointer
      // to a vector of dead ones.
      records.moved = nullptr;
      reward_list_clear();
      for (Participant* p : ps) delete p;
      delete other;
    }
    ASSERT_EQ(ends[0].size(), ends[1].size());
    for (size_t i = 0; i < ends[0].size(); ++i) {
      SCOPED_TRACE(i);
      // Compares bytes, which is stricter than equality: 0 and -0 count as different here.
      EXPECT_EQ(std::memcmp(&ends[0][i].velocity, &ends[1][i].velocity, sizeof(Vec4)), 0);
      EXPECT_EQ(ends[0][i].owner, ends[1][i].owner);
      EXPECT_EQ(ends[0][i].queued, ends[1][i].queued);
    }
  }
}

// Rewards placed on the edge of a participant's reach, off the plane in
// every axis, many where the squares summed in another order would land on
// the other side of the reach: the claims and pulls of the one-by-one search.
TEST_F(RewardTest, RewardsOnTheEdgeOfTheReachAreClaimedAsByTheOneByOneSearch) {
  for (uint32_t seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE(seed);
    std::vector<EdgeEnd> ends[2];
    int straddling = 0;
    for (int form = 0; form < 2; ++form) {
      RandomMt19937 g;
      mt19937_seed(&g, seed);
      // At nought, so that each reward's differences are exactly its place.
      std::vector<Participant*> ps{local(Vec4{})};
      ps[0]->position = Vec4{};
      // Seeds 11 to 14 give radii 3, 1, 2 and 3, and the odd ones have the widened reach, so both
      // kinds of edge are met.
      ps[0]->radius = 1.0f + float(seed % 3);
      if (seed % 2) ps[0]->timers.slots[4] = 1.0f;
      records.moved = &ps;
      std::vector<RewardObject*> rs;
      for (int i = 0; i < 400; ++i) {
        const float radius = 0.5f + float(mt19937_next(&g) % 3);
        // The reach must be worked out with the same operations in the same order as in the plain
        // step, or the edge aimed at here would be off by a rounding.
        float reach = ps[0]->radius + radius + rc::kAttractMargin;
        if (seed % 2) reach *= rc::kReachFactor;
        const float reach2 = reach * reach;
        Vec4 d{};
        for (int tries = 0; tries < 50; ++tries) {
          Vec4 u{random_float_scaled(&g, 1.0f), random_float_scaled(&g, 1.0f), random_float_scaled(&g, 1.0f),
                 random_float_scaled(&g, 1.0f)};
          const float n = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z + u.w * u.w);
          // A very short vector would make the division below coarse, so it is thrown away; that
          // uses up one of the fifty tries.
          if (!(n > 0.01f)) continue;
          d = Vec4{u.x / n * reach, u.y / n * reach, u.z / n * reach, u.w / n * reach};
          // Nudged a few steps in x, until the other order would cross.
          bool found = false;
          for (int k = 0; k < 16 && !found; ++k) {
            const float xy = d.x * d.x + d.y * d.y;
            // The first sum is the order the plain step uses, the second adds w before z. A place
            // is wanted where one falls below the squared reach and the other does not.
            const float in_order = (xy + d.z * d.z) + d.w * d.w, swapped = (xy + d.w * d.w) + d.z * d.z;
            if ((in_order < reach2) != (swapped < reach2)) found = true;
            else d.x = std::nextafter(d.x, k % 2 ? 0.0f : 2.0f * d.x);
          }
          if (found) {
            // Counted in the first form only, since the second builds the same places again.
            straddling += form == 0;
            break;
          }
        }
        // Placed after the making, which sets w.
        rs.push_back(reward(Vec4{}));
        // The participant is at nought in all four parts, so its position less this one is exactly
        // d, with no rounding to move the reward off the edge.
        rs.back()->position = Vec4{-d.x, -d.y, -d.z, -d.w};
        rs.back()->radius = radius;
      }
      form == 0 ? plain_attract_step() : rewards_attract_step();
      for (RewardObject* r : rs) {
        const auto owner = std::find(ps.begin(), ps.end(), r->owner_link);
        ends[form].push_back(EdgeEnd{r->velocity, owner == ps.end() ? -1 : int(owner - ps.begin())});
      }
      records.moved = nullptr;
      reward_list_clear();
      for (Participant* p : ps) delete p;
    }
    // Makes sure that the scene holds enough of the edge cases; without them the two forms could
    // agree and prove little.
    EXPECT_GT(straddling, 20);
    for (size_t i = 0; i < ends[0].size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(std::memcmp(&ends[0][i].velocity, &ends[1][i].velocity, sizeof(Vec4)), 0);
      EXPECT_EQ(ends[0][i].owner, ends[1][i].owner);
    }
  }
}

// A reward's step as first written: the field asked through
// object_field_normal and the blocker list walked every time.
void plain_reward_update(RewardObject* r, float step, ShapedKind* field) {
  WorldServices& services = world_services();
  const auto restore = [r] {
    for (int i = 0; i < 4; ++i) {
      // The saved colours are eight floats in a row, the first four for one set and the last four
      // for the other.
      r->colour_c[i] = r->saved_colours[i];
      r->colour_d[i] = r->saved_colours[4 + i];
    }
    r->blink_hidden = 0;
  };
  r->age += step;
  // An age that is not a number fails both comparisons, so such a reward neither expires nor
  // blinks; an endless lifetime does the same. One that does expire still goes through the rest of
  // this step.
  if (r->age >= r->lifetime && !r->owner_link) {
    services.entity_queue_removal(r);
  } else if (r->age >= r->lifetime - 1.0f) {
    if (!r->owner_link) {
      const double phase = std::fmod(double(r->age * rc::kBlinkRate), rc::kBlinkPeriod);
      // Hides above the threshold and shows again below it, acting only on a change. A phase
      // exactly on the threshold leaves things as they are.
      if (!r->blink_hidden && phase > rc::kBlinkThreshold) {
        for (int i = 0; i < 4; ++i) r->colour_c[i] = r->colour_d[i] = 0.0f;
        r->blink_hidden = 1;
      } else if (r->blink_hidden && phase < rc::kBlinkThreshold) {
        restore();
      }
    } else {
      // A claim made during the last second brings the colours back, even if the reward was hidden
      // at that moment.
      restore();
    }
  }
  Vec4& v = r->velocity;
  // Over the limit the velocity is damped once a step, not cut to the limit, so a very fast reward
  // takes several steps to slow down.
  if (v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w > rc::kSpeedLimitSq) v = Vec4{v.x * rc::kDamping, v.y * rc::kDamping, v.z * rc::kDamping, v.w * rc::kDamping};
  const float angle = rc::kSpinRate * step;
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (field) object_field_normal(&axis, r, field);
  // Sine and cosine are taken in double and then narrowed. Single precision functions could differ
  // in the last bit, and the tests compare bits.
  r->direction = vec4_rotated_cos_sin(r->direction, axis, float(std::cos(double(angle))), float(std::sin(double(angle))));
  for (ObjectListNode* node = script_zone_list().next; node->owner; node = node->next) {
    const WorldObject* b = node->owner;
    if (b->type_number != rc::kBlockerType) continue;
    const Vec4 d{b->position.x - r->position.x, b->position.y - r->position.y, b->position.z - r->position.z,
                 b->position.w - r->position.w};
    const float reach = b->radius + r->radius;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    if (!(d2 < reach * reach)) continue;
    // Nearly on the blocker's centre there is no direction to push in, so a random kick serves. It
    // draws from the game's generator, which is why the tests compare the generator's state as
    // well.
    if (d2 < rc::kSeparationEpsilon) {
      Vec4 kick;
      random_vector(&kick, &game_random(), 1.0f);
      v = Vec4{v.x + kick.x, v.y + kick.y, v.z + kick.z, v.w + kick.w};
      continue;
    }
    const float dist = std::sqrt(d2);
    Vec4 n = d;
    if (dist > rc::kMinNormaliseDistance) n = Vec4{d.x / dist, d.y / dist, d.z / dist, d.w / dist};
    // The push is as strong as the overlap is deep. For a blocker at x = 1 with radius 2 and a
    // reward at 1.5, n is -1 once normalised and k is 1.5 plus the reward's radius, so x speeds up
    // by k, away from the centre.
    const float k = reach - dist;
    v = Vec4{v.x - n.x * k, v.y - n.y * k, v.z - n.z * k, v.w - n.w * k};
  }
}

void plain_reward_update(RewardObject* r) {
  plain_reward_update(r, world_services().step_length(), world_services().play_field_shape());
}

// Bit for bit, but any NaN matches any NaN.
bool same_floats(const float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    // Comparing bytes tells 0 from -0, which an ordinary comparison would let pass.
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
  }
  return true;
}

// Seeded rewards mostly near the end of their lives, claimed or not, fast or
// slow (some in z and w too), moved between steps or still, on two fields
// whose normals change, among blockers and other zones (one on a reward's
// own place), one with no age and one living for ever: each ends as the
// plain step leaves it, with the generator in the same state, stepped alone
// or with a world walk's answers.
TEST_F(RewardTest, TheRewardStepMatchesThePlainOneBitForBit) {
  test::FlatField other;
  struct Case {
    uint32_t seed;
    int blockers, others;
    bool field;
  } cases[] = {{1, 0, 0, true}, {2, 3, 1, true}, {3, 0, 2, true}, {4, 2, 0, false}, {5, 5, 2, true}};
  struct End {
    // Laid out as velocity, direction, two colour sets, field normal and the place it was taken
    // at, four floats each, then the age at 24 and the position from 25 to 28.
    float f[29];
    uint32_t flags, generator;
    int32_t hint;
    uint8_t hidden, still;
  };
  // Serves only as a claimant for some of the rewards; the attraction is not stepped here, so it
  // pulls none of them.
  Participant* p = local(Vec4{900, 900, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::vector<End> ends[3];
    for (int form = 0; form < 3; ++form) {
      RandomMt19937 g;
      mt19937_seed(&g, c.seed);
      mt19937_seed(&game_random(), c.seed + 3);
      // The form before has tilted this normal and may have left the other field installed, so
      // both are put back before the scene is built.
      field.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      services.field = c.field ? &field : nullptr;
      const auto place = [&](float spread) {
        return Vec4{random_float_scaled(&g, spread), random_float_scaled(&g, spread), 0.0f, 1.0f};
      };
      std::vector<std::unique_ptr<Blocker>> zones;
      for (int i = 0; i < c.blockers + c.others; ++i) {
        zones.push_back(std::make_unique<Blocker>(place(10.0f)));
        zones.back()->radius = 1.0f + float(mt19937_next(&g) % 4);
        // Type 27 sits in the same list but is no blocker, so the step has to pass it over by its
        // type number and not by its place in the list.
        if (i >= c.blockers) zones.back()->type_number = 27;
      }
      std::vector<RewardObject*> rs;
      for (int i = 0; i < 40; ++i) {
        rs.push_back(reward(place(12.0f), 1 + int32_t(mt19937_next(&g) % 3)));
        RewardObject* r = rs.back();
        // Exactly on the zone's centre, which brings up the random kick whenever that zone is a
        // blocker.
        if (i == 0 && !zones.empty()) r->position = zones[0]->position;
        // Ages start between 1.2 seconds before the end of life and about 0.29 after it, so some
        // rewards expire at once and others blink first.
        r->age = r->lifetime - 1.2f + float(mt19937_next(&g) % 100) * 0.015f;
        // One in three is younger and spins well before its last second.
        if (i % 3 == 2) r->age -= 1.5f;
        if (i == 1) r->age = std::numeric_limits<float>::quiet_NaN();
        // Has to come after the age was worked out from the lifetime, or the age would be infinite
        // as well.
        if (i == 2) r->lifetime = std::numeric_limits<float>::infinity();
        if (mt19937_next(&g) % 4 == 0) r->owner_link = p;
        const float speed = mt19937_next(&g) % 2 ? 6.0f : 2.0f;
        r->velocity = Vec4{random_float_scaled(&g, speed), random_float_scaled(&g, speed), 0.0f, 0.0f};
        // One in three also moves in z and w, which the speed limit sums last.
        if (i % 3 == 1) {
          r->velocity.z = random_float_scaled(&g, speed);
          r->velocity.w = random_float_scaled(&g, speed);
        }
      }
      for (int step = 0; step < 90; ++step) {
        // Tilts the normal at steps 10, 40 and 70, so a normal kept from earlier steps goes out of
        // date. In the cases with a field, the field itself is exchanged at step 50.
        if (step % 30 == 10) field.normal = vec4_rotated(Vec4{0.0f, 0.0f, 1.0f, 0.0f}, Vec4{1.0f, 0.0f, 0.0f, 0.0f}, 0.01f * float(step));
        if (c.field && step == 50) services.field = &other;
        WorldServices& asked = world_services();
        // Built after those changes and anew for each step, so it holds the same step length and
        // field that the plain form gets by asking.
        const WorldWalkSteady walk{&asked, asked.step_length(), asked.play_field_shape()};
        if (form == 2) world_walk_steady = &walk;
        for (RewardObject* r : rs) {
          // Skips before any draw is made. The forms stay in step only while they queue the same
          // rewards at the same time; a difference there would shift all later draws and show in
          // the results.
          if (r->flags & kObjectQueued) continue;
          // Now and then the kept turn is another angle's.
          if (mt19937_next(&g) % 23 == 0) reward_spin_turned(Vec4{1, 0, 0, 0}, Vec4{0, 0, 1, 0}, 0.25f);
          // Form 0 is the plain step, form 1 the real one on its own, and form 2 the real one with
          // the walk's answers set above.
          form == 0 ? plain_reward_update(r) : r->update();
          if (mt19937_next(&g) % 3 == 0)
            r->position = Vec4{r->position.x + r->velocity.x * 0.01f, r->position.y + r->velocity.y * 0.01f,
                               r->position.z, r->position.w};
          if (mt19937_next(&g) % 17 == 0) r->surface_index = int32_t(mt19937_next(&g) % 3);
        }
        // The walk is a local of this pass, so the global pointer to it must not outlast the pass.
        world_walk_steady = nullptr;
      }
      for (RewardObject* r : rs) {
        End e{};
        std::memcpy(e.f, &r->velocity, 16);
        std::memcpy(e.f + 4, &r->direction, 16);
        std::memcpy(e.f + 8, r->colour_c, 16);
        std::memcpy(e.f + 12, r->colour_d, 16);
        std::memcpy(e.f + 16, &r->field_normal, 16);
        std::memcpy(e.f + 20, &r->field_normal_at, 16);
        e.f[24] = r->age;
        std::memcpy(e.f + 25, &r->position, 16);
        e.flags = r->flags;
        e.hint = r->field_normal_hint;
        e.hidden = r->blink_hidden;
        e.still = r->field_settle_still;
        // Draws once for each reward after the steps are over. If the forms had used the generator
        // a different number of times, these numbers would differ.
        e.generator = mt19937_next(&game_random());
        ends[form].push_back(e);
      }
      reward_list_clear();
    }
    for (int form = 1; form < 3; ++form) {
      SCOPED_TRACE(form);
      ASSERT_EQ(ends[0].size(), ends[form].size());
      for (size_t i = 0; i < ends[0].size(); ++i) {
        SCOPED_TRACE(i);
        const End &a = ends[0][i], &b = ends[form][i];
        EXPECT_TRUE(same_floats(a.f, b.f, 29));
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.hint, b.hint);
        EXPECT_EQ(a.hidden, b.hidden);
        EXPECT_EQ(a.still, b.still);
        EXPECT_EQ(a.generator, b.generator);
      }
    }
  }
  // The last case leaves the other field installed, and that is a local of this test, so the
  // fixture's field has to be put back before it goes.
  services.field = &field;
  delete p;
}

// Walks one after another with steps (zeros of either sign among them) and
// fields of their own (two whose normals differ only in w), and now and then
// a walk inside a walk for a few rewards: every reward ends as the plain step
// with its walk's step and field leaves it, whatever turn, field and turn
// rows an earlier walk kept.
TEST_F(RewardTest, EachWalksStepsTakeTheirOwnWalksTurnAndField) {
  test::FlatField other, other_w;
  other.normal = vec4_rotated(Vec4{0.0f, 0.0f, 1.0f, 0.0f}, Vec4{0.0f, 1.0f, 0.0f, 0.0f}, 0.3f);
  // Same x, y and z as the field before it and another w, so a check of a kept normal that looked
  // at three parts only would mistake one for the other.
  other_w.normal = Vec4{other.normal.x, other.normal.y, other.normal.z, 0.5f};
  // 0 and -0 compare equal, yet their sines differ in sign, so a turn kept for one must not be
  // used for the other. The sixtieth is listed twice to make repeated steps more common.
  const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.0f, -0.0f, 1.0f / 60.0f};
  ShapedKind* const fields[] = {&field, &field, &other, &other_w, nullptr};
  struct End {
    float f[12];
    uint32_t flags;
  };
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<End> ends[2];
    for (int form = 0; form < 2; ++form) {
      RandomMt19937 g;
      mt19937_seed(&g, seed);
      mt19937_seed(&game_random(), seed + 7);
      field.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      std::vector<RewardObject*> rs;
      for (int i = 0; i < 30; ++i) {
        rs.push_back(reward(Vec4{random_float_scaled(&g, 12.0f), random_float_scaled(&g, 12.0f), 0.0f, 1.0f}, 1));
        RewardObject* r = rs.back();
        r->age = float(mt19937_next(&g) % 100) * 0.01f;
        r->velocity = Vec4{random_float_scaled(&g, 6.0f), random_float_scaled(&g, 6.0f), 0.0f, 0.0f};
      }
      for (int w = 0; w < 60; ++w) {
        // Draws a step and then a field; the braces fix that order, so both forms pick the same
        // walks.
        const auto pick = [&] {
          return WorldWalkSteady{&world_services(), steps[mt19937_next(&g) % 6], fields[mt19937_next(&g) % 5]};
        };
        const WorldWalkSteady outer = pick();
        std::optional<WorldWalkSteady> inner;
        int inner_left = 0;
        if (w % 20 == 7) field.normal = vec4_rotated(Vec4{0.0f, 0.0f, 1.0f, 0.0f}, Vec4{1.0f, 0.0f, 0.0f, 0.0f}, 0.02f * float(w));
        for (RewardObject* r : rs) {
          // When no inner walk is open, one reward in nine opens one that lasts for one to four
          // rewards. After that the outer walk goes on, with its own step and field and not the
          // inner one's.
          if (inner_left == 0 && mt19937_next(&g) % 9 == 0) {
            inner.emplace(pick());
            inner_left = 1 + int(mt19937_next(&g) % 4);
          }
          const WorldWalkSteady& walk = inner_left > 0 ? *inner : outer;
          if (r->flags & kObjectQueued) continue;
          if (mt19937_next(&g) % 29 == 0) reward_spin_turned(Vec4{1, 0, 0, 0}, Vec4{0, 0, 1, 0}, 0.25f);
          if (form == 0) {
            // The plain step is handed the walk's step and field directly, while the real one
            // below has to find them through the global pointer.
            plain_reward_update(r, walk.step, walk.field);
          } else {
            world_walk_steady = &walk;
            r->update();
            world_walk_steady = nullptr;
          }
          if (inner_left > 0) --inner_left;
          if (mt19937_next(&g) % 5 == 0)
            r->position = Vec4{r->position.x + r->velocity.x * 0.01f, r->position.y + r->velocity.y * 0.01f,
                               r->position.z, r->position.w};
        }
      }
      for (RewardObject* r : rs) {
        End e{};
        std::memcpy(e.f, &r->velocity, 16);
        std::memcpy(e.f + 4, &r->direction, 16);
        std::memcpy(e.f + 8, &r->field_normal, 16);
        e.flags = r->flags;
        ends[form].push_back(e);
      }
      reward_list_clear();
    }
    ASSERT_EQ(ends[0].size(), ends[1].size());
    for (size_t i = 0; i < ends[0].size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(same_floats(ends[0][i].f, ends[1][i].f, 12));
      EXPECT_EQ(ends[0][i].flags, ends[1][i].flags);
    }
  }
}

// The spin's row-by-row rotation against vec4_rotated_cos_sin: the field's
// face normals, zeros of either sign, a w and a NaN in the axis, random
// axes; angles that stay, change and come back; directions with any w,
// some not finite.
TEST(RewardSpin, TurnsAsThePlainRotation) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    RandomMt19937 g;
    mt19937_seed(&g, seed);
    std::vector<Vec4> axes = {{0, 0, 1, 0},           {0, 0, -1, 0},         {-0.0f, 0, -1, 0},
                              {0.6f, 0, 0.8f, 0},     {-0.6f, 0, 0.8f, 0},   {0, 0.8f, 0.6f, 0},
                              {0, -0.8f, 0.6f, 0},    {0, 0.8f, 0.6f, 0.5f}, {nan, 0, 1, 0}};
    for (int i = 0; i < 24; ++i) {
      Vec4 a{random_float_scaled(&g, 1.0f), random_float_scaled(&g, 1.0f), random_float_scaled(&g, 1.0f), 0.0f};
      vec4_normalize(&a);
      axes.push_back(a);
    }
    // Three of the nine entries are the same float, 0.05, so a change of angle often lands on the
    // value already in use. The last two are not finite and must still match.
    const float angles[] = {0.05f, 0.05f, -0.05f, 0.0f, -0.0f, 1.0f / 20.0f, 3.0f, nan, inf};
    float angle = angles[0];
    for (int i = 0; i < 4000; ++i) {
      // Changes about once in two hundred turns, which leaves long runs at one angle with the axis
      // changing under it.
      if (mt19937_next(&g) % 200 == 0) angle = angles[mt19937_next(&g) % 9];
      const Vec4& axis = axes[mt19937_next(&g) % axes.size()];
      Vec4 v{random_float_scaled(&g, 2.0f), random_float_scaled(&g, 2.0f), random_float_scaled(&g, 2.0f),
             random_float_scaled(&g, 1.0f)};
      // Now and then one of the four parts becomes infinite or not a number. The indexing relies
      // on the four floats lying one after another.
      if (mt19937_next(&g) % 50 == 0) (&v.x)[mt19937_next(&g) % 4] = mt19937_next(&g) % 2 ? inf : nan;
      const Vec4 got = reward_spin_turned(v, axis, angle);
      const Vec4 want =
          vec4_rotated_cos_sin(v, axis, float(std::cos(double(angle))), float(std::sin(double(angle))));
      ASSERT_TRUE(same_floats(&got.x, &want.x, 4)) << i;
    }
  }
}

// The kinds that keep a count for their kill's reward, killed by a shot:
// the gravity ring by what it absorbed (five, and three a body up to
// twelve), a crawler's segment by the marks its head gave it, the
// script-driven entity by the count its table gives (setting A).
class RewardKindsTest : public test::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    mt19937_seed(&game_random(), 11);
  }
  void TearDown() override {
    // Done before the base tears down, so that no reward is left in the global list while the rest
    // is taken away.
    reward_list_clear();
    ScriptedTest::TearDown();
  }
  EntityKind5* ring(int32_t absorbed) {
    const Vec4 at{10, 20, 0, 1};
    auto* r = new EntityKind5(&at);
    // Sets the count directly instead of letting bodies be absorbed, which also allows values such
    // as -1 and 100.
    r->absorbed_count = absorbed;
    return r;
  }
  EntityKind8Segment* segment(int32_t marks) {
    const Vec4 at{10, 20, 0, 1};
    auto* s = new EntityKind8Segment(&at, nullptr, nullptr, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0);
    // Set even for a segment with no marks, so the nought expected there comes from the count and
    // not from a reward that is switched off.
    s->reward_on_death = 1;
    s->reward_units = marks;
    return s;
  }
  ScriptDrivenEntity* driven(const char* table) {
    // The table is left on the script stack, where the constructor finds it through the state it
    // is given; the push has to come first.
    push(table);
    const Vec4 at{10, 20, 0, 1};
    return new ScriptDrivenEntity(&at, L());
  }
};

TEST_F(RewardKindsTest, KindsThatKeepACountDropItWhenAShotKillsThem) {
  struct Case {
    const char* name;
    // The entity is made only when its case runs, so a single one is alive at a time.
    std::function<Entity*()> make;
    int32_t units;
  };
  // The ring's units follow 5 + 3 for each body: 4 bodies give 17, and 100 count as 12 and give
  // 41. A count of -1 gives the bare 5, and a negative number in the table drops nothing.
  const Case cases[] = {
      {"ring that absorbed nothing", [this] { return ring(0); }, 5},
      {"ring that absorbed 4", [this] { return ring(4); }, 17},
      {"ring that absorbed 100", [this] { return ring(100); }, 41},
      {"ring with a negative count", [this] { return ring(-1); }, 5},
      {"segment with 7 marks", [this] { return segment(7); }, 7},
      {"segment without marks", [this] { return segment(0); }, 0},
      {"script-driven entity of the table's defaults", [this] { return driven("{}"); }, 2},
      {"script-driven entity worth 30", [this] { return driven("{reward_units = 30}"); }, 30},
      {"script-driven entity worth 0", [this] { return driven("{reward_units = 0}"); }, 0},
      {"script-driven entity worth -3", [this] { return driven("{reward_units = -3}"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* killed = c.make();
    const HitRecord shot{nullptr, nullptr, 1, 0};
    killed->kill(&shot);
    EXPECT_EQ(test::listed_reward_units(), c.units);
    // Empties the list so that the next case counts its own units only.
    reward_list_clear();
    world_object_delete(killed, 1);
  }
}

}  // namespace
}  // namespace vantor
