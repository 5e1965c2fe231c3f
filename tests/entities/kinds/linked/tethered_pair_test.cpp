// Kind 16, the tethered pair: the pair's links, its kills (a shot kills
// both once each, a kind-1 hit only flashes, an orphan kills itself without
// reward), the spring, spin and drift of a step, the wall reflection, and
// the tether crossing with its chain of sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/entity/fade_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;
using test::g_kind_sounds;

class PairTest : public test::KindTest {
 protected:
  // A linked pair on the x axis, the leader first.
  std::pair<EntityKind16*, EntityKind16*> pair(float half = 10.0f, float y = 0.0f) {
    const Vec4 a{-half, y, 0, 1}, b{half, y, 0, 1};
    auto* l = new EntityKind16(&a);
    auto* f = new EntityKind16(&b);
    kind16_link_pair(l, f);
    return {l, f};
  }
  static size_t waves() {
    size_t n = 0;
    for (ObjectListNode* w = hit_wave_list.next; w->owner; w = w->next) ++n;
    return n;
  }
};

TEST_F(PairTest, MembersPointAtEachOtherAndAShotKillsBothWithTheirFadeObjectsAndLink) {
  auto [l, f] = pair();
  EXPECT_EQ(l->partner, f);
  EXPECT_EQ(f->partner, l);
  EXPECT_EQ(l->leader, 1);
  EXPECT_EQ(f->leader, 0);
  EXPECT_EQ(l->flags & kc::kPairFlags, kc::kPairFlags);
  EXPECT_EQ(l->outline_point_count, 16);
  const HitRecord shot{l, l, 3, 0};
  f->hit(&shot);
  EXPECT_TRUE(l->flags & kObjectQueued);
  EXPECT_TRUE(f->flags & kObjectQueued);
  // The kill of the one hit leaves the fade objects of both and of the
  // link between them, and queues the partner before its own kill runs.
  EXPECT_EQ(kinds.kills.size(), 1u);
  EXPECT_EQ(count_sound(entity_constants::kKillSound), 1);
  int fades = 0, links = 0;
  for (ObjectListNode* n = fade_object_list().next; n->owner; n = n->next) {
    ++fades;
    links += static_cast<FadeObject*>(n->owner)->source_type == entity_constants::kFadeType;
  }
  EXPECT_EQ(fades, 3);
  EXPECT_EQ(links, 1);
  f->hit(&shot);
  EXPECT_EQ(kinds.kills.size(), 1u);
}

TEST_F(PairTest, AKindOneHitFlashesAndTheFlashFadesAsItsCube) {
  auto [l, f] = pair();
  const HitRecord push{l, l, 1, 0};
  l->hit(&push);
  EXPECT_FALSE(l->flags & kObjectQueued);
  EXPECT_EQ(l->flash, 1.0f);
  l->update();
  const float t = 1.0f - kc::kPairFlashDecay;
  EXPECT_FLOAT_EQ(l->flash, t);
  const float k = t * t * t;
  EXPECT_NEAR(l->colour[0], kind16_colour[0] + (kc::kPairFlashRed - kind16_colour[0]) * k, 1e-6f);
  EXPECT_NEAR(l->colour[1], kind16_colour[1] + (kc::kPairRadius - kind16_colour[1]) * k, 1e-6f);
  EXPECT_EQ(l->query_state, 1u);
  for (int i = 0; i < 100; ++i) l->update();
  EXPECT_EQ(l->flash, 0.0f);  // never below
}

TEST_F(PairTest, AnOrphanKillsItselfWithoutRewardOnItsNextStep) {
  auto [l, f] = pair();
  world_object_delete(f, 1);
  EXPECT_EQ(l->partner, nullptr);
  l->update();
  EXPECT_TRUE(l->flags & kObjectQueued);
  ASSERT_EQ(kinds.kills.size(), 1u);
  EXPECT_EQ(test::listed_rewards(), 0u);
}

TEST_F(PairTest, TheLeaderDriftsTheFollowerFollowsAndCloseMembersKeepTheirSpin) {
  struct Case {
    float half;   // half the distance between the members
    bool pulled;  // spring and spin act
  } cases[] = {{10.0f, true}, {kc::kPairRestLength, true}, {0.2f, false}};
  for (const Case& c : cases) {
    auto [l, f] = pair(c.half);
    l->update();
    f->update();
    EXPECT_NE(l->drift.x * l->drift.x + l->drift.y * l->drift.y, 0.0f) << c.half;
    EXPECT_EQ(f->drift.x, 0.0f);
    EXPECT_EQ(f->drift.y, 0.0f);
    // The drift keeps to the surface (normal +z).
    EXPECT_EQ(l->drift.z, 0.0f);
    if (c.pulled) {
      // The spin turns both the same way about the centre: opposite y motions.
      EXPECT_LT(l->velocity.y * f->velocity.y, 0.0f) << c.half;
    }
    world_object_delete(l, 1);
    world_object_delete(f, 1);
  }
}

TEST_F(PairTest, TheWallMirrorsMotionAndDriftWhateverTheirSense) {
  auto [l, f] = pair();
  const Vec4 n{1, 0, 0, 0};
  l->velocity = Vec4{2, 1, 0, 0};  // already moving away
  l->drift = Vec4{-1, 0, 0, 0};
  l->on_contact(&n);
  EXPECT_FLOAT_EQ(l->velocity.x, -2.0f);
  EXPECT_FLOAT_EQ(l->velocity.y, 1.0f);
  EXPECT_FLOAT_EQ(l->drift.x, 1.0f);
}

TEST_F(PairTest, AParticipantThroughTheTetherDestroysThePairWithWavesAndTheChainsSounds) {
  struct Case {
    Vec4 before, after;
    float half;
    bool crosses;
    float y = 0.0f;  // of the pair
  } cases[] = {
      {{0, -5, 0, 1}, {0, 5, 0, 1}, 10.0f, true},    // through the middle
      {{0, 5, 0, 1}, {0, 1, 0, 1}, 10.0f, true},     // standing in the band
      {{30, -5, 0, 1}, {30, 5, 0, 1}, 10.0f, false},  // past the partner's end
      {{-30, -5, 0, 1}, {-30, 5, 0, 1}, 10.0f, false},  // behind the leader
      {{0, 5, 0, 1}, {0, 6, 0, 1}, 10.0f, false},    // the same side both times
      {{0, -1, 0, 1}, {0, 1, 0, 1}, 0.4f, false},    // a tether shorter than 1
      // Standing still the band's half width off the tether (just above
      // -1.7, less 0.3, is -2 once rounded): on the rim, not inside.
      {{0, -0x1.b33332p+0f, 0, 1}, {0, -0x1.b33332p+0f, 0, 1}, 10.0f, false, 0.3f},
  };
  for (const Case& c : cases) {
    auto [l, f] = pair(c.half, c.y);
    Participant* q = participant(c.after);
    q->last_position = c.before;
    g_kind_sounds.clear();
    const size_t before = waves();
    kind16_crossing_step();
    EXPECT_EQ((l->flags & kObjectQueued) != 0, c.crosses) << c.before.x << " " << c.after.y;
    EXPECT_EQ((f->flags & kObjectQueued) != 0, c.crosses);
    EXPECT_EQ(waves() - before, c.crosses ? 2u : 0u);
    int chain_sounds = 0;
    for (int32_t id : kc::kPairChainSounds) chain_sounds += count_sound(id);
    EXPECT_EQ(chain_sounds, c.crosses ? 1 : 0);
    EXPECT_EQ(count_sound(entity_constants::kKillSound), 0);  // the crossing's kill is quiet
    world_object_delete(q, 1);
    world_object_delete(l, 1);
    world_object_delete(f, 1);
  }
  EXPECT_EQ(kinds.crossings, 2);
}

TEST_F(PairTest, QuickCrossingsRaiseTheChainsSoundAndStartAgainAfterTheFifth) {
  std::vector<int32_t> heard;
  for (int i = 0; i < 6; ++i) {
    (void)pair();
    Participant* q = participant(Vec4{0, 1, 0, 1});
    q->last_position = Vec4{0, -1, 0, 1};
    kinds.clock += 0.5f;
    g_kind_sounds.clear();
    kind16_crossing_step();
    for (int32_t s : g_kind_sounds)
      if (s >= 64 && s <= 68) heard.push_back(s);
    world_object_delete(q, 1);
  }
  EXPECT_EQ(heard, (std::vector<int32_t>{64, 65, 66, 67, 68, 64}));
  // A pause of more than 1.0 starts the count again.
  kinds.clock += 1.5f;
  (void)pair();
  Participant* q = participant(Vec4{0, 1, 0, 1});
  q->last_position = Vec4{0, -1, 0, 1};
  kind16_crossing_step();
  EXPECT_EQ(kinds.chain_count, 1);
  EXPECT_EQ(kinds.first_crossing, 0.5f);  // set once, at the first crossing
}

}  // namespace
}  // namespace vantor
