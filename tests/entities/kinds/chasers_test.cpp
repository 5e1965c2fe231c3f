// Kinds 26, 5, 2, 10 and 32: the piece taker's takes and burst, the ring's
// hits, absorption, warning and split, the chaser's growing pull and wobble,
// the interceptor's charge, pushes and wall kill, and the turner's turn on
// its shooter, countdown and wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/fade_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/homing_turner.h"
#include "entities/kinds/interceptor.h"
#include "entities/kinds/reward_taker.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/large_world_object.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/rewards/reward_object.h"
#include "kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;
using test::g_kind_sounds;

float length4(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

using ChaserTest = test::KindTest;

TEST_F(ChaserTest, TheTakerTakesPiecesInReachAndBurstsTheStepAfterItsSixth) {
  const Vec4 at{0, 0, 0, 1};
  auto* t = new EntityKind26(&at);
  EXPECT_EQ(t->flags & kc::kTakerFlags, kc::kTakerFlags);
  for (int i = 1; i <= 6; ++i) {
    reward_spawn(t, 1);
    ASSERT_TRUE(reward_list().previous->owner);
    WorldObject* piece = reward_list().previous->owner;
    piece->position = Vec4{1, 0, 0, 1};
    t->position = at;
    t->update();
    EXPECT_TRUE(piece->flags & kObjectQueued) << i;  // taken, not killed
    EXPECT_EQ(t->pieces_taken, i);
    EXPECT_EQ(t->burst_pending, i == 6 ? 1 : 0);
  }
  EXPECT_TRUE(kinds.two_colour_bursts.empty());
  t->update();
  ASSERT_EQ(kinds.two_colour_bursts.size(), 1u);
  EXPECT_EQ(kinds.two_colour_bursts[0].count, kc::kTakerBurstCount);
  EXPECT_TRUE(t->flags & kObjectQueued);
  EXPECT_TRUE(kinds.kills.empty());  // no kill, no reward
  EXPECT_EQ(count_sound(entity_constants::kKillSound), 0);
}

TEST_F(ChaserTest, TheRingsHitsCountDownItsFirstHitStrikesItAndTheTenthKills) {
  const Vec4 at{0, 0, 0, 1};
  auto* r = new EntityKind5(&at);
  EXPECT_EQ(r->hits_left, 10);
  EXPECT_EQ(kind5_outline_ready, 1);
  EXPECT_FLOAT_EQ(kind5_outline[0][0], 1.0f);
  EXPECT_NEAR(kind5_outline[47][0], 1.0f, 1e-5f);  // the ring closes
  EXPECT_EQ(r->outline_point_count, 48);
  Participant* p = participant(Vec4{200, 0, 0, 1});
  const HitRecord shot{p, p, 1, 0};
  for (int i = 1; i <= 9; ++i) r->hit(&shot);
  EXPECT_TRUE(r->struck);
  EXPECT_FALSE(r->flags & kObjectQueued);
  const size_t waves_before = [] {
    size_t n = 0;
    for (ObjectListNode* w = hit_wave_list.next; w->owner; w = w->next) ++n;
    return n;
  }();
  r->hit(&shot);
  EXPECT_TRUE(r->flags & kObjectQueued);
  EXPECT_EQ(count_sound(kc::kRingKillSound), 1);
  EXPECT_EQ(count_sound(kc::kRingBurstSound), 1);
  size_t waves = 0;
  for (ObjectListNode* w = hit_wave_list.next; w->owner; w = w->next) ++waves;
  EXPECT_EQ(waves, waves_before + 1);  // the shooter's wave
  bool faded = false;
  for (ObjectListNode* n = fade_object_list().next; n->owner; n = n->next)
    faded |= static_cast<FadeObject*>(n->owner)->source_type == kc::kRingType;
  EXPECT_TRUE(faded);
  r->hit(&shot);  // queued: nothing more
  EXPECT_EQ(count_sound(kc::kRingKillSound), 1);
}

TEST_F(ChaserTest, WithoutItsStruckRecordTheRingKeepsItsLook) {
  const Vec4 at{0, 0, 0, 1};
  auto* r = new EntityKind5(&at);
  EXPECT_EQ(r->params_alt, nullptr);
  const HitRecord shot{r, r, 1, 0};
  r->hit(&shot);
  EXPECT_TRUE(r->struck);
  EXPECT_EQ(r->params_current, r->params_base);
}

TEST_F(ChaserTest, TheStruckRingAbsorbsWarnsAtSixteenAndSplitsPastIt) {
  const Vec4 at{0, 0, 0, 1};
  auto* r = new EntityKind5(&at);
  r->struck = 1;
  r->hits_left = 15;
  r->radius = 20.0f;
  const Vec4 near{3, 0, 0, 1};
  auto* prey = new EntityKind2(&near);  // flagged 0x4: absorbable
  prey->flags &= ~kSpawning;            // spawning entities are left alone
  g_kind_sounds.clear();
  r->update();
  EXPECT_TRUE(prey->flags & kObjectQueued);
  EXPECT_EQ(r->hits_left, 16);
  EXPECT_EQ(r->absorbed_count, 1);
  for (int i = 0; i < 30; ++i) r->update();
  EXPECT_EQ(count_sound(kc::kRingWarnSound), 2);  // the first step at 16, then the 31st
  r->hits_left = 17;
  r->update();
  EXPECT_EQ(r->split_pending, 1);
  EXPECT_EQ(count_sound(kc::kRingSplitSound), 1);
  EXPECT_FALSE(r->flags & kObjectQueued);
  r->update();
  EXPECT_TRUE(r->flags & kObjectQueued);
}

// The ring's push in its plain form: the world list walked member by member;
// every member with the motion it would have after.
std::vector<std::pair<WorldObject*, Vec4>> plain_ring_push(const EntityKind5* ring) {
  std::vector<std::pair<WorldObject*, Vec4>> out;
  for (ObjectListNode* node = world_object_list().next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    Vec4 v = o->velocity;
    if (o != ring && !(o->flags & (kObjectQueued | 0x80 | 0x1000)) && o->type_number != 14) {
      Vec4 d = v4_sub(ring->position, o->position);
      const float len = vec4_normalize(&d);
      if (!(len > kc::kRingFieldRadius))
        v = v4_sub(v, v4_mul(d, kc::kRingPushStrength * std::min(kc::kRingPushReach / len, 1.0f)));
    }
    out.emplace_back(o, v);
  }
  return out;
}

// Every bit as the plain walk has it; a NaN matches any NaN.
bool same_bits(const Vec4& a, const Vec4& b) {
  const float* x = &a.x;
  const float* y = &b.x;
  for (int i = 0; i < 4; ++i)
    if (!(std::isnan(x[i]) && std::isnan(y[i])) && std::memcmp(&x[i], &y[i], sizeof(float)) != 0) return false;
  return true;
}

TEST_F(ChaserTest, TheRingsPushMovesTheWorldsMembersAsTheListWalkWould) {
  const uint32_t flag_choices[] = {0, kObjectQueued, 0x80, 0x1000, 0x4};
  const bool widest = ring_push_lanes_eight;
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u, 5u, 6u, 7u, 8u, 41u, 123u, 777u}) {
    // Four lanes, and eight where the processor has them.
    ring_push_lanes_eight = widest && seed % 2 == 0;
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    const auto draw = [&random] { return float(mt19937_next(&random)) * 2.3283064e-10f; };
    const Vec4 at{draw() * 10.0f, draw() * 10.0f, draw(), 1};
    auto* ring = new EntityKind5(&at);
    std::vector<WorldObject*> made;
    // Enough members for the walk's read-ahead, and every count left over.
    const int members = 120 + int(seed % 13);
    for (int i = 0; i < members; ++i) {
      Vec4 p{(draw() - 0.5f) * 200.0f, (draw() - 0.5f) * 200.0f, (draw() - 0.5f) * 4.0f, 1.0f};
      // Some at the reach's edge exactly, some at a place of no number,
      // some close enough not to be made unit.
      if (i % 11 == 6) p = Vec4{at.x + kc::kRingFieldRadius, at.y, at.z, 1};
      if (i % 13 == 7) p.x = std::nanf("");
      if (i % 17 == 9) p = Vec4{at.x + 1e-7f, at.y, at.z, 1};
      auto* o = new WorldObject(i % 9 == 4 ? &at : &p, draw() < 0.1f ? 14 : 5, nullptr);
      // A w of its own (the constructor makes it 1), so the squares' order
      // of sums tells.
      if (i % 5 == 2) o->position.w = (draw() - 0.5f) * 60.0f;
      o->flags |= flag_choices[mt19937_next(&random) % 5];
      o->velocity = Vec4{draw(), draw(), draw() - 0.5f, draw() - 0.5f};
      made.push_back(o);
    }
    // Members that left leave empty slots behind.
    for (size_t i = 3; i < made.size(); i += 7) delete made[i];
    // Objects of no class's list: the push walks the world's order.
    EXPECT_FALSE(world_members_all_listed());
    const auto expected = plain_ring_push(ring);
    entity_push_neighbours(ring);
    for (const auto& [o, v] : expected) EXPECT_TRUE(same_bits(o->velocity, v)) << seed;
    for (size_t i = 0; i < made.size(); ++i)
      if (i < 3 || (i - 3) % 7 != 0) delete made[i];
    delete ring;
  }
  ring_push_lanes_eight = widest;
}

// A crowd of the play's classes: the push walks the classes' own lists, and
// goes back to the world's walk once an object of no such list joins.
TEST_F(ChaserTest, TheRingsPushOverTheClassesListsMovesWhatTheWorldsWalkWould) {
  const uint32_t flag_choices[] = {0, 0, kObjectQueued, 0x80, 0x1000, 0x4};
  const bool widest = ring_push_lanes_eight;
  const float tint[4] = {1, 1, 1, 1};
  const Vec4 still{}, ahead{1, 0, 0, 0};
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u, 5u, 6u, 8u, 41u, 777u}) {
    ring_push_lanes_eight = widest && seed % 2 == 0;
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    const auto draw = [&random] { return float(mt19937_next(&random)) * 2.3283064e-10f; };
    const Vec4 at{draw() * 10.0f, draw() * 10.0f, draw(), 1};
    auto* ring = new EntityKind5(&at);
    std::vector<WorldObject*> made;
    const auto add = [&](int i) {
      Vec4 p{(draw() - 0.5f) * 200.0f, (draw() - 0.5f) * 200.0f, (draw() - 0.5f) * 4.0f, 1.0f};
      if (i % 11 == 6) p = Vec4{at.x + kc::kRingFieldRadius, at.y, at.z, 1};
      if (i % 13 == 7) p.x = std::nanf("");
      if (i % 17 == 9) p = Vec4{at.x + 1e-7f, at.y, at.z, 1};
      WorldObject* o = nullptr;
      switch (mt19937_next(&random) % 8) {
        case 0: o = new Entity(&p, draw() < 0.2f ? 14 : 2, ""); break;
        case 1: o = new EntityKind2(&p); break;
        case 2: o = new RewardObject(&p, 1); break;
        case 3: o = new RewardObject(&p, 5); break;
        case 4: o = fade_object_init(::operator new(sizeof(FadeObject)), made.empty() ? ring : made.back(), tint); break;
        case 5: o = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &p, &still, &ahead, 0, 0, 1.0f); break;
        case 6: o = owned_object_init(::operator new(sizeof(HitWave)), &p, nullptr, 99, nullptr, 0.0f, 0.0f); break;
        default: o = new Entity(&p, 5, ""); break;
      }
      o->position = p;
      if (i % 5 == 2) o->position.w = (draw() - 0.5f) * 60.0f;
      o->flags |= flag_choices[mt19937_next(&random) % 6];
      o->velocity = Vec4{draw(), draw(), draw() - 0.5f, draw() - 0.5f};
      made.push_back(o);
    };
    const int members = 150 + int(seed % 13);
    for (int i = 0; i < members; ++i) add(i);
    // Members that left, and one that joined after.
    for (size_t i = 3; i < made.size(); i += 7) {
      delete made[i];
      made[i] = nullptr;
    }
    add(members);
    ASSERT_TRUE(world_members_all_listed()) << seed;
    auto expected = plain_ring_push(ring);
    entity_push_neighbours(ring);
    for (const auto& [o, v] : expected) EXPECT_TRUE(same_bits(o->velocity, v)) << seed;
    // An object in none of the lists: the world's walk again.
    const Vec4 near{at.x + 3.0f, at.y, at.z, 1};
    auto* other = new WorldObject(&near, 5, nullptr);
    made.push_back(other);
    EXPECT_FALSE(world_members_all_listed()) << seed;
    expected = plain_ring_push(ring);
    entity_push_neighbours(ring);
    for (const auto& [o, v] : expected) EXPECT_TRUE(same_bits(o->velocity, v)) << seed;
    for (WorldObject* o : made) delete o;
    delete ring;
  }
  ring_push_lanes_eight = widest;
}

TEST_F(ChaserTest, TheChasersPullGrowsOnlyWithATargetAndItsScalesWobbleInOppositeSenses) {
  const Vec4 at{0, 0, 0, 1};
  auto* c = new EntityKind2(&at);
  EXPECT_EQ(c->pull, kc::kChaserStartPull);
  EXPECT_EQ(c->flags & kc::kChaserFlags, kc::kChaserFlags);
  for (int i = 0; i < 5; ++i) c->update();
  EXPECT_EQ(c->pull, kc::kChaserStartPull);  // no target: no growth
  participant(Vec4{100, 0, 0, 1});
  for (int i = 0; i < 5; ++i) c->update();
  EXPECT_FLOAT_EQ(c->pull, kc::kChaserStartPull + 5 * kc::kChaserPullGrowth);
  EXPECT_GT(c->velocity.x, 0.0f);
  EXPECT_NEAR(c->scale_x + c->scale_y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->scale_x - 1.0f, c->phase_cos * kc::kChaserWobble, 1e-5f);
}

// The chaser's steps take the squares' sum from the target search: its pull
// and heading against the plain ask and normalising, bit for bit, over seeded
// crowds of one to five players (frozen, remote, queued) and chasers claimed
// or not, on a player, a hair off one, far off and at NaN places.
TEST_F(ChaserTest, TheChasersStepsAreThePlainAskAndNormalising) {
  const float nan = std::nanf("");
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomMt19937 random;
    mt19937_seed(&random, seed);
    const auto draw = [&random] { return float(mt19937_next(&random)) * 2.3283064e-10f - 0.5f; };
    const auto pick = [&random](uint32_t n) { return mt19937_next(&random) % n; };
    std::vector<Participant*> players;
    const int count = int(seed % 6);
    for (int i = 0; i < count; ++i) {
      Participant* p = participant(Vec4{draw() * 400.0f, draw() * 300.0f, draw(), 1});
      object_set_local(&p->shared, pick(4) != 0);
      if (pick(4) == 0) p->timers.slots[kFreezeTimerSlot] = 1.0f;
      if (pick(6) == 0) p->flags |= kObjectQueued;
      players.push_back(p);
    }
    for (int i = 0; i < 24; ++i) {
      Vec4 at{draw() * 400.0f, draw() * 300.0f, draw() * 2.0f, 1 + draw()};
      if (!players.empty() && i % 4 == 1) {
        at = players[pick(uint32_t(players.size()))]->position;
        if (i % 8 == 5) at.w += 1e-7f;  // a unit in the last place: too near to normalise
      }
      if (i % 9 == 4) (&at.x)[pick(4)] = nan;
      auto* c = new EntityKind2(&at);
      c->position = at;
      c->velocity = Vec4{draw(), draw(), draw(), i % 5 == 3 ? draw() : 0};
      // Speeds the heading without a target meets: none, too slow to
      // normalise, NaN in a lane, and squares past a float's range.
      constexpr float kSpeeds[] = {0.0f, 1e-7f, 1e20f, -0.0f};
      if (i % 6 == 0) c->velocity = v4_mul(c->velocity, kSpeeds[pick(4)]);
      if (i % 7 == 3) (&c->velocity.x)[pick(4)] = nan;
      if (!players.empty() && i % 3 == 2) c->owner_link = players[pick(uint32_t(players.size()))];
      Vec4 heading = c->velocity;
      Vec4 velocity = c->velocity;
      float pull = c->pull;
      if (const WorldObject* t = entity_find_linked_target(c)) {
        heading = v4_sub(t->position, c->position);
        Vec4 d = heading;
        if (vec4_normalize(&d) > kc::kChaserNear) velocity = v4_add(velocity, v4_mul(d, pull));
        velocity = v4_mul(velocity, kc::kChaserDamping);
        pull += kc::kChaserPullGrowth;
      }
      vec4_normalize(&heading);
      c->update_heading();
      EXPECT_TRUE(same_bits(c->direction, heading)) << seed << " " << i;
      c->update();
      EXPECT_TRUE(same_bits(c->velocity, velocity)) << seed << " " << i;
      EXPECT_EQ(c->pull, pull) << seed << " " << i;
    }
    world_object_list_clear();
  }
}

TEST_F(ChaserTest, TheInterceptorsPushesDrainItsChargeAndAWallKillsItWhenLow) {
  const Vec4 at{0, 0, 0, 1};
  const uint32_t count = kind10_count;
  auto* e = new EntityKind10(&at);
  EXPECT_EQ(kind10_count, count + 1);
  EXPECT_EQ(e->charge, kc::kInterceptorCharge);
  Participant* p = participant(Vec4{50, 0, 0, 1});
  p->velocity = Vec4{0, 10, 0, 0};
  const HitRecord push{p, p, 1, 0};
  for (int i = 1; i <= 4; ++i) {
    e->hit(&push);
    EXPECT_EQ(e->flash, 1.0f);
    EXPECT_GE(e->charge, 0.0f);
    EXPECT_NEAR(e->charge, std::max(0.0f, kc::kInterceptorCharge - float(i)), 1e-5f);
  }
  EXPECT_EQ(e->owner_link, p);
  EXPECT_FALSE(e->flags & kObjectQueued);
  e->velocity = Vec4{-5, 0, 0, 0};
  const Vec4 wall{1, 0, 0, 0};
  e->on_contact(&wall);
  EXPECT_TRUE(e->flags & kObjectQueued);
  ASSERT_FALSE(kinds.kills.empty());
  EXPECT_EQ(kinds.kills.back().victim, e);
  world_object_delete(e, 1);
  EXPECT_EQ(kind10_count, count);
}

TEST_F(ChaserTest, TheTurnerFliesAtItsShooterAfterOneHitAndDiesOfItsCountdown) {
  const Vec4 at{0, 0, 0, 1};
  auto* t = new EntityKind32(&at);
  Participant* p = participant(Vec4{0, 40, 0, 1});
  const HitRecord shot{p, p, 1, 0};
  t->hit(&shot);
  EXPECT_EQ(t->homing, 0);
  EXPECT_NEAR(t->velocity.y, kc::kHomerFlight, 1e-3f);
  EXPECT_NEAR(t->direction.y, 1.0f, 1e-6f);
  const Vec4 v = t->velocity;
  t->hit(&shot);  // a second hit changes nothing
  EXPECT_EQ(t->velocity.y, v.y);
  const float step = kinds.step_length();
  int steps = 0;
  while (!(t->flags & kObjectQueued) && steps < 1000) {
    t->update();
    ++steps;
  }
  EXPECT_NEAR(float(steps) * step, kc::kHomerCountdown, 2 * step);
}

TEST_F(ChaserTest, AHitWithoutAnOwnerKeepsTheTurnersHeading) {
  const Vec4 at{0, 0, 0, 1};
  auto* t = new EntityKind32(&at);
  t->direction = Vec4{1, 0, 0, 0};
  const HitRecord ownerless{t, nullptr, 1, 0};
  t->hit(&ownerless);
  EXPECT_EQ(t->homing, 0);
  EXPECT_FLOAT_EQ(t->direction.x, 1.0f);
  EXPECT_FLOAT_EQ(t->velocity.x, kc::kHomerFlight);
  EXPECT_FALSE(std::isnan(length4(t->velocity)));
}

}  // namespace
}  // namespace vantor
