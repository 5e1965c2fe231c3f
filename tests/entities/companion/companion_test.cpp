// The companion: its tuning from the data (and the defaults where the data
// has no usable row), the movement each variant picks, its firing with the
// owner, the variant-3 volley, the six abilities from start to end, the
// owner's respawn, and the stun by clinging attackers and a stun seeker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "companion_fixture.h"
#include "entities/companion/constants.h"
#include "entities/kind_modules/charges.h"
#include "entities/kinds/clinger.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/stun_seeker.h"
#include "entities/world/constants.h"
#include "platform/maths/random.h"

namespace vantor {
namespace {

namespace cc = companion_constants;
namespace kc = kind_constants;
using test::CompanionTest;

// An entity that counts the hits it takes.
class Target : public Entity {
 public:
  explicit Target(Vec4 at) : Entity(&at, 90, "") { radius = 1.0f; }
  void hit(const HitRecord* record) override {
    ++hits;
    last_kind = record->kind;
  }
  int hits = 0;
  uint32_t last_kind = 0;
};

float distance(const Vec4& a, const Vec4& b) {
  const Vec4 d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
}

TEST_F(CompanionTest, TuningComesFromTheLevelsRowAndElseFromTheDefaults) {
  struct Case {
    int32_t variant, level;
    bool data;
    int32_t bound;
    std::function<float(const Companion*)> field;
    float expected;
  };
  auto count = [](const Companion* c) { return float(c->volley_count); };
  auto spread = [](const Companion* c) { return c->volley_spread; };
  auto range = [](const Companion* c) { return c->collect_range; };
  auto size = [](const Companion* c) { return float(c->volley_size); };
  auto timer = [](const Companion* c) { return c->fire_timer; };
  auto orbit = [](const Companion* c) { return c->orbit_radius; };
  auto guard = [](const Companion* c) { return c->guard_cooldown; };
  auto orbit_speed = [](const Companion* c) { return c->orbit_speed; };
  const std::vector<Case> cases = {
      {0, 0, true, 2, count, 2.0f},
      {0, 1, true, 2, spread, 3.0f * cc::kSpreadScale1 * cc::kSpreadScale2},
      {1, 2, true, 2, count, 4.0f},
      {2, 1, true, 2, range, 30.0f},
      {3, 1, true, 2, size, 3.0f},
      {3, 1, true, 2, timer, 2.0f},  // the first volley waits one cooldown
      {4, 0, true, 2, orbit, 20.0f},
      {5, 1, true, 2, guard, 5.0f},
      // The defaults: no data, a level above the bound, a negative level,
      // and a bound that names more rows than the table holds.
      {0, 0, false, 2, count, 1.0f},
      {2, 2, true, 1, range, cc::kDefaultA},
      {4, -1, true, 2, orbit, cc::kDefaultE},
      // The orbit speed's default is the companion radius, the world
      // object's default base radius.
      {4, -1, true, 2, orbit_speed, world_constants::kDefaultBaseRadius},
      {5, 3, true, 5, guard, cc::kDefaultI},
      {3, 3, true, 3, timer, cc::kDefaultC},
  };
  for (const Case& k : cases) {
    companions.tuning_present = k.data;
    companions.tuning_bound = k.bound;
    Participant* owner = participant({0, 0, 0, 1});
    Companion* c = make(owner, k.variant, k.level);
    EXPECT_FLOAT_EQ(k.field(c), k.expected) << "variant " << k.variant << " level " << k.level;
    EXPECT_EQ(c->type_number, cc::kTypeBase + k.variant);
    EXPECT_EQ(owner->companion, c);
  }
  Participant* owner = participant({0, 0, 0, 1});
  EXPECT_EQ(make(owner, 6)->type_number, cc::kTypeBase);
  Companion* odd = make(owner, -2);
  EXPECT_EQ(odd->type_number, cc::kTypeBase);
  odd->orbit_radius = 7.0f;
  odd->tuning_reload();  // no routine for a variant outside 0..5
  EXPECT_EQ(odd->orbit_radius, 7.0f);
}

TEST_F(CompanionTest, EachVariantMovesItsOwnWay) {
  // Follow: far from the owner, the pull is towards it.
  Participant* owner = participant({100, 0, 0, 1});
  Companion* follower = make(owner, 0);
  follower->update();
  EXPECT_GT(follower->velocity.x, 0.0f);
  // The owner hidden: no pull, and the companion knows it.
  companions.blocked = true;
  Companion* hidden = make(owner, 1);
  hidden->wander_timer = 1.0f;
  hidden->update();
  EXPECT_EQ(hidden->velocity.x, 0.0f);
  EXPECT_EQ(hidden->owner_out_of_sight, 1);
  companions.blocked = false;
  // Collect with nothing loose: it follows.
  Companion* collector = make(owner, 2);
  collector->update();
  EXPECT_GT(collector->velocity.x, 0.0f);
  // Orbit: on the circle about the owner, hitting what it touches.
  Participant* centre = participant({-200, -200, 0, 1});
  Companion* orbiter = make(centre, 4, 0, {-195, -200, 0, 1});
  auto* touched = new Target({-200 + orbiter->orbit_radius, -200, 0, 1});
  orbiter->update();
  EXPECT_NEAR(distance(orbiter->position, centre->position), orbiter->orbit_radius, 1e-3f);
  EXPECT_EQ(touched->hits, 1);
  EXPECT_EQ(touched->last_kind, cc::kMoveHitKind);
  // Guard: the first touching entity is hit and the cooldown starts.
  Participant* guarded = participant({200, 200, 0, 1});
  Companion* guard = make(guarded, 5, 0, {200, 205, 0, 1});
  auto* near = new Target({200, 205.5f, 0, 1});
  guard->update();
  EXPECT_EQ(near->hits, 1);
  EXPECT_FLOAT_EQ(guard->guard_timer, guard->guard_cooldown);
  guard->update();  // cooling down: no scan
  EXPECT_EQ(near->hits, 1);
}

TEST_F(CompanionTest, GunnersFireTheirFanWithTheOwnerAndASecondaryThroughItsPrimary) {
  struct Case {
    int32_t variant, count;
    float timer;
    size_t shots;
    float first_x;  // of the first shot's direction
    bool sound;
  };
  const std::vector<Case> cases = {
      {0, 1, -1.0f, 1, 1.0f, true},   // along the shot
      {1, 1, -1.0f, 1, -1.0f, true},  // straight back
      {0, 3, -1.0f, 3, 0.0f, true},
      {0, 5, -1.0f, 5, 0.0f, true},
      {0, 1, 0.0f, 0, 0.0f, false},   // the timer must be below 0.0
      {0, 6, -1.0f, 0, 0.0f, true},   // no such fan: the sound only
      {3, 1, -1.0f, 0, 0.0f, false},  // not a gunner
  };
  const Vec4 shot{1, 0, 0, 0};
  for (const Case& k : cases) {
    Participant* owner = participant({0, 0, 0, 1});
    Companion* c = make(owner, k.variant);
    c->volley_count = k.count;
    c->volley_spread = 0.4f;
    c->tick_timer = k.timer;
    test::g_kind_sounds.clear();
    companion_fire_with_owner(c, &shot);
    const std::vector<LargeWorldObject*> fired = shots();
    ASSERT_EQ(fired.size(), k.shots) << "variant " << k.variant << " count " << k.count;
    if (k.shots == 1) {
      EXPECT_NEAR(fired[0]->direction.x, k.first_x, 1e-5f);
    }
    for (LargeWorldObject* s : fired) EXPECT_EQ(s->owner_link, owner);
    EXPECT_EQ(count_sound(cc::kFireSound), k.sound ? 1 : 0);
    if (k.sound) {
      EXPECT_EQ(c->tick_timer, c->volley_interval);
    }
    delete_shots();
  }
  // A secondary fires from its own place on the same shot; a stunned
  // primary passes nothing on.
  Participant* owner = participant({0, 0, 0, 1});
  Companion* primary = make(owner, 0);
  const Vec4 there{30, 30, 0, 1};
  primary->secondary = companion_init(::operator new(sizeof(Companion)), &there, owner, 0, 0, 0, 1);
  EXPECT_EQ(owner->companion, primary);
  primary->secondary->tick_timer = -1.0f;
  primary->secondary->volley_count = 1;
  companion_fire_with_owner(primary, &shot);
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_GT(shots()[0]->position.x, 20.0f);  // from the secondary, not the owner
  delete_shots();
  primary->stunned = 1;
  primary->secondary->tick_timer = -1.0f;
  companion_fire_with_owner(primary, &shot);
  EXPECT_TRUE(shots().empty());
}

TEST_F(CompanionTest, TheVolleyFiresAtWhatItSeesUpToItsSize) {
  Participant* owner = participant({0, 0, 0, 1});
  Companion* c = make(owner, 3, 0, {0, 0, 0, 1});
  for (float x : {5.0f, 10.0f, 15.0f}) new Target({x, 0, 0, 1});
  c->volley_size = 2;
  c->fire_timer = 0.0f;
  companion_volley(c, 1.0f / 60.0f);
  EXPECT_EQ(shots().size(), 2u);
  EXPECT_EQ(c->fire_timer, c->fire_cooldown);
  EXPECT_EQ(count_sound(cc::kVolleySound), 2);
  delete_shots();
  // Behind an obstacle nothing is a target and the timer stays run out.
  companions.blocked = true;
  c->fire_timer = 0.0f;
  companion_volley(c, 1.0f / 60.0f);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(c->fire_timer, 0.0f);
}

TEST_F(CompanionTest, EachAbilityStartsRunsAndEnds) {
  struct Case {
    uint32_t key;
    bool removed;  // the companion goes, the owner's respawn armed
    float respawn;
  };
  const std::vector<Case> cases = {{0, true, 2.0f}, {1, false, 0}, {2, true, 4.0f},
                                   {3, false, 0},   {4, false, 0}, {5, false, 0}};
  for (const Case& k : cases) {
    companions.queued.clear();
    Participant* owner = participant({0, 0, 0, 1});
    Companion* c = make(owner, 0);
    new Target({6, 0, 0, 1});
    companion_ability_start(c, k.key);
    ASSERT_EQ(c->state, int32_t(k.key));
    EXPECT_EQ(static_cast<const Entity*>(c)->state_word(), int32_t(k.key));  // as the scripts count it
    EXPECT_EQ(c->ability_active, 1);
    Companion* second = c->secondary;
    EXPECT_EQ(second != nullptr, k.key == 1);
    for (int step = 0; step < 60 && c->ability_active; ++step) c->update();
    EXPECT_EQ(c->state, -1) << "key " << k.key;
    EXPECT_EQ(c->ability_active, 0);
    EXPECT_EQ((c->flags & kObjectQueued) != 0, k.removed);
    EXPECT_EQ(owner->companion_respawn_enabled, k.removed ? 1 : 0);
    if (k.removed) {
      EXPECT_FLOAT_EQ(owner->companion_respawn_timer, k.respawn);
    }
    if (k.key == 1) {
      EXPECT_TRUE(second->flags & kObjectQueued);
    }
    if (k.key == 3) {
      EXPECT_FALSE(shots().empty());
    }
    if (k.key == 4) {
      // Overlap charges (type 53, variant 0) where the companion stands.
      int charges = 0;
      for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next) {
        auto* charge = dynamic_cast<Kind36*>(n->owner);
        if (!charge) continue;
        ++charges;
        EXPECT_EQ(charge->type_number, 53);
        EXPECT_EQ(charge->variant, 0);
        EXPECT_EQ(charge->position.x, c->position.x);
        EXPECT_EQ(charge->position.y, c->position.y);
      }
      EXPECT_GT(charges, 0);
      EXPECT_EQ(count_sound(cc::kSpawnSound), charges);
    }
    if (k.key == 5) {
      EXPECT_EQ(shots().size() % 4u, 0u);  // ring_count + 1 a ring
    }
    delete_shots();
  }
  // No start: a key above 5, an option past the bound, a negative option.
  Participant* owner = participant({0, 0, 0, 1});
  Companion* c = make(owner, 0);
  c->ability_hold = 1;
  companion_ability_start(c, 6);
  EXPECT_EQ(c->state, -1);
  EXPECT_EQ(c->ability_hold, 0);
  for (int32_t option : {2, -1}) {
    c->option_index = option;
    companion_ability_start(c, 0);
    companion_ability_start(c, 1);
    EXPECT_EQ(c->state, -1);
    EXPECT_EQ(c->secondary, nullptr);
  }
}

TEST_F(CompanionTest, TheOwnerGetsANewCompanionOnceTheRespawnDelayIsOver) {
  Participant* owner = participant({0, 0, 0, 1});
  Companion* first = make(owner, 0);
  companion_ability_start(first, 0);
  for (int step = 0; step < 60 && first->ability_active; ++step) first->update();
  ASSERT_EQ(owner->companion_respawn_timer, 2.0f);
  int steps = 0;
  while (owner->companion == first && steps < 1000) {
    participant_companion_step(owner, 1.0f / 60.0f);
    ++steps;
  }
  EXPECT_NE(owner->companion, first);
  EXPECT_NEAR(float(steps) / 60.0f, 2.0f, 2.0f / 60.0f);
  // One countdown makes one companion.
  Companion* second = owner->companion;
  for (int i = 0; i < 10; ++i) participant_companion_step(owner, 1.0f / 60.0f);
  EXPECT_EQ(owner->companion, second);
  // The scripts' ability request reaches the local owner's companion.
  owners.ability = 3;
  participant_companion_step(owner, 1.0f / 60.0f);
  EXPECT_EQ(second->state, 3);
}

// A clinger's spin rate is one single-precision fused multiply-add of its
// first draw as a fraction in [0, 1); its second draw turns the spin round
// and mirrors it.
TEST_F(CompanionTest, AClingersSpinIsOneFusedDrawAndItsSignMirrorsIt) {
  int turned = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    mt19937_seed(&game_random(), seed);
    RandomMt19937 replay = game_random();
    const float u = float(mt19937_next(&replay)) * kc::kUnitDraw;
    const float v = float(mt19937_next(&replay)) * kc::kUnitDraw;
    float rate = std::fma(u, kc::kClingerSpinSpan, kc::kClingerSpinLeast);
    const bool turn = v > kc::kClingerSignThreshold;
    if (turn) rate = -rate;
    turned += turn;
    const Vec4 at{float(seed) * 40.0f, 300, 0, 1};
    Clinger* c = clinger_init(::operator new(sizeof(Clinger)), &at);
    EXPECT_EQ(c->spin_rate, rate) << seed;
    EXPECT_EQ(c->scale_x < 0.0f, turn) << seed;
  }
  EXPECT_GT(turned, 0);
  EXPECT_LT(turned, 16);
}

TEST_F(CompanionTest, ThreeClingersStunTheCompanionAndAHitReleasesOne) {
  Participant* owner = participant({0, 0, 0, 1});
  Companion* c = make(owner, 0, 0, {50, 0, 0, 1});
  std::vector<Clinger*> clingers;
  for (float y : {1.0f, 2.0f, 3.0f}) {
    const Vec4 at{50, y, 0, 1};
    clingers.push_back(clinger_init(::operator new(sizeof(Clinger)), &at));
  }
  for (size_t i = 0; i < clingers.size(); ++i) {
    clingers[i]->update();
    EXPECT_EQ(clingers[i]->clung_companion, c);
    EXPECT_EQ(c->stunned, i == 2 ? 1 : 0) << "after clinger " << i;
  }
  // Clinging, each rides along at its offset.
  c->position.x += 10.0f;
  clingers[0]->update();
  EXPECT_FLOAT_EQ(clingers[0]->position.x, 60.0f);
  const HitRecord shot{owner, owner, 1, 0};
  clingers[1]->hit(&shot);
  EXPECT_EQ(c->stunned, 0);
  EXPECT_EQ(c->cling_count, 2);
  // A stun that runs out while three cling holds until the count drops.
  companion_stun(c, 0.01f);
  c->cling_count = 3;
  for (int i = 0; i < 3; ++i) c->update();
  EXPECT_EQ(c->stunned, 1);
  companion_cling_remove(c);
  EXPECT_EQ(c->stunned, 0);
}

TEST_F(CompanionTest, AGoneCompanionLetsItsClingersFlyFree) {
  Participant* owner = participant({0, 0, 0, 1});
  Companion* c = make(owner, 0, 0, {50, 0, 0, 1});
  std::vector<Clinger*> clingers;
  for (float y : {1.0f, 2.0f}) {
    const Vec4 at{50, y, 0, 1};
    clingers.push_back(clinger_init(::operator new(sizeof(Clinger)), &at));
    clingers.back()->update();
  }
  ASSERT_EQ(c->cling_count, 2);
  companion_delete(c, 1);
  EXPECT_EQ(owner->companion, nullptr);
  for (Clinger* k : clingers) {
    EXPECT_EQ(k->clung_companion, nullptr);
    k->update();  // free again: it looks for a companion and finds none
    EXPECT_EQ(k->clung_companion, nullptr);
  }
  // A clinger that goes first leaves the companion's record.
  Companion* d = make(owner, 0, 0, {50, 1.5f, 0, 1});
  clingers[0]->update();
  ASSERT_EQ(clingers[0]->clung_companion, d);
  delete clingers[0];
  companion_delete(d, 1);
  clingers[1]->update();
}

TEST_F(CompanionTest, AStunSeekerStunsTheCompanionAndGoes) {
  Participant* owner = participant({0, 0, 0, 1});
  Companion* c = make(owner, 0, 0, {40, 0, 0, 1});
  const Vec4 far{80, 0, 0, 1};
  StunSeeker* seeker = stun_seeker_init(::operator new(sizeof(StunSeeker)), &far);
  EXPECT_EQ(seeker->radius, kc::kCommonRadius);  // the common entity radius, as a spinner's
  seeker->update();
  EXPECT_LT(seeker->velocity.x, 0.0f);  // steering towards the companion
  EXPECT_EQ(c->stunned, 0);
  seeker->position = Vec4{41, 0, 0, 1};
  seeker->update();
  EXPECT_EQ(c->stunned, 1);
  EXPECT_FLOAT_EQ(c->stun_timer, kc::kSeekerStun);
  EXPECT_TRUE(seeker->flags & kObjectQueued);
  // Stunned: no movement; the burst every sixth stunned step.
  const Vec4 drift = c->velocity;
  for (int i = 0; i < 6; ++i) c->update();
  EXPECT_EQ(c->velocity.x, drift.x);
  EXPECT_EQ(companions.plain_bursts.size(), 1u);
}

TEST_F(CompanionTest, AGoneOwnerLeavesNoCompanionOfItsOwnWithOrWithoutCompanionsAbout) {
  // Which companions the plain walk lets go of: those of the owner.
  auto plain_released = [](const Participant* gone) {
    std::vector<Companion*> out;
    for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next)
      if (auto* c = dynamic_cast<Companion*>(n->owner); c && c->owner == gone) out.push_back(c);
    return out;
  };
  struct Case {
    int of_gone, of_other, deleted_first;  // companions made, and how many of them go before
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 1, 2}, {2, 0, 1}, {0, 2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.of_gone << ' ' << k.of_other << ' ' << k.deleted_first);
    Participant* gone = participant({0, 0, 0, 1});
    Participant* other = participant({5, 0, 0, 1});
    std::vector<Companion*> made;
    for (int i = 0; i < k.of_gone + k.of_other; ++i)
      made.push_back(make(i < k.of_gone ? gone : other, 0, 0, {10.0f * float(i), 0, 0, 1}));
    for (int i = 0; i < k.deleted_first; ++i) {
      companion_delete(made.back(), 1);
      made.pop_back();
    }
    const std::vector<Companion*> released = plain_released(gone);
    std::vector<Participant*> owners_before;
    for (Companion* c : made) owners_before.push_back(c->owner);
    companion_owner_gone(gone);
    EXPECT_EQ(gone->companion, nullptr);
    for (size_t i = 0; i < made.size(); ++i) {
      const bool let_go = std::find(released.begin(), released.end(), made[i]) != released.end();
      EXPECT_EQ(made[i]->owner, let_go ? nullptr : owners_before[i]) << i;
    }
    for (Companion* c : made) companion_delete(c, 1);
  }
}

}  // namespace
}  // namespace vantor
