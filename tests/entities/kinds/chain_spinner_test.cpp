// The chain, the spinner, the splitter and the tumbler: the chain grows to
// twelve segments and is shot away from its outer end, its head dying only
// with no segment left; the spinner's flag; a split gives four fragments at
// right angles that wear out; the splitter's speed at a stop; the tumbler's
// choices and its rate-limited tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/kinds/chain.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/spinner.h"
#include "entities/kinds/splitter.h"
#include "entities/kinds/tumbler.h"
#include "render/batches/render_param_block.h"
#include "kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;
using test::g_kind_sounds;

using ChainTest = test::KindTest;

std::vector<ChainSegment*> segments(ChainHead* h) {
  std::vector<ChainSegment*> out;
  for (ObjectListNode* n = h->segment_list.next; n->owner; n = n->next)
    out.push_back(static_cast<ChainSegment*>(static_cast<Entity*>(n->owner)));
  return out;
}

// Steps the head through n spawn periods.
void grow(ChainHead* h, int periods) {
  const int steps = int(std::ceil(kc::kChainSpawnPeriod * 60.0f)) + 1;
  for (int i = 0; i < periods * steps; ++i) h->update();
}

TEST_F(ChainTest, TheChainGrowsToTwelveAndNoFurther) {
  const Vec4 at{0, 0, 0, 1};
  auto* h = new ChainHead(&at, 0.0f);
  EXPECT_FALSE(h->flags & kObjectActive);  // the head is not counted
  h->update();  // the timer starts at 0: a segment at once
  ASSERT_EQ(h->segment_count, 1);
  const ChainSegment* first = segments(h)[0];
  const float d = std::sqrt(first->position.x * first->position.x + first->position.y * first->position.y);
  EXPECT_NEAR(d, h->radius + kc::kChainSpacing, kc::kChainSpacing);
  grow(h, 20);
  EXPECT_EQ(h->segment_count, kc::kChainLongest);
  EXPECT_EQ(segments(h).size(), size_t(kc::kChainLongest));
  for (ChainSegment* s : segments(h)) EXPECT_EQ(s->head, h);
}

TEST_F(ChainTest, HitsOnTheHeadShootTheChainAwayFromItsOuterEndAndThenKillTheHead) {
  const Vec4 at{0, 0, 0, 1};
  auto* h = new ChainHead(&at, 0.0f);
  grow(h, 3);
  std::vector<ChainSegment*> chain = segments(h);
  ASSERT_GE(chain.size(), 3u);
  const HitRecord shot{h, h, 1, 0};
  h->hit(&shot);
  EXPECT_TRUE(chain.back()->flags & kObjectQueued);
  EXPECT_FALSE(chain.front()->flags & kObjectQueued);
  EXPECT_EQ(h->segment_count, int32_t(chain.size() - 1));
  EXPECT_EQ(h->spawn_timer, kc::kChainHitDelay);
  EXPECT_EQ(h->glow_level, 1.0f);
  // A middle segment takes the newer ones with it.
  chain = segments(h);
  chain[1]->hit(&shot);
  EXPECT_EQ(h->segment_count, 1);
  EXPECT_FALSE(h->flags & kObjectQueued);
  // The hit that takes the last segment finds none left: the head goes too.
  h->hit(&shot);
  EXPECT_EQ(h->segment_count, 0);
  EXPECT_TRUE(h->flags & kObjectQueued);
}

TEST_F(ChainTest, SegmentsOfAGoneHeadDestroyThemselvesWithoutReward) {
  const Vec4 at{0, 0, 0, 1};
  auto* h = new ChainHead(&at, 0.0f);
  grow(h, 2);
  std::vector<ChainSegment*> chain = segments(h);
  world_object_delete(h, 1);
  for (ChainSegment* s : chain) {
    EXPECT_EQ(s->head, nullptr);
    s->update();
    EXPECT_TRUE(s->flags & kObjectQueued);
  }
  EXPECT_EQ(test::listed_rewards(), 0u);
}

TEST_F(ChainTest, OnlyAHitOfAKindOtherThanZeroRaisesTheSpinnersFlag) {
  const Vec4 at{0, 0, 0, 1};
  auto* a = new Spinner(&at);
  auto* b = new Spinner(&at);
  EXPECT_EQ(a->flags & kc::kSpinnerFlags, kc::kSpinnerFlags);
  const float rate = a->turn_rate;
  a->update();
  EXPECT_FLOAT_EQ(a->turn_angle, rate * kinds.step_length());
  const HitRecord zero{a, a, 0, 0}, shot{a, a, 1, 0};
  a->hit(&zero);
  EXPECT_EQ(kinds.spinner_flags, 0);
  b->hit(&shot);
  EXPECT_EQ(kinds.spinner_flags, 1);
  EXPECT_TRUE(a->flags & kObjectQueued);
  EXPECT_TRUE(b->flags & kObjectQueued);
}

TEST_F(ChainTest, AShotSplitsTheSplitterIntoFourFragmentsAtRightAngles) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new Splitter(&at);
  s->turn_angle = 0.3f;
  Vec4 d[4];
  splitter_split_directions(s, d);
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const float dot = d[i].x * d[j].x + d[i].y * d[j].y + d[i].z * d[j].z;
      EXPECT_NEAR(std::fabs(dot), (i / 2 == j / 2) ? 1.0f : 0.0f, 1e-5f) << i << j;
    }
  WorldObject shot(&at, kc::kSplittingHitterType, "");
  const HitRecord hit{&shot, &shot, 1, 0};
  s->hit(&hit);
  EXPECT_TRUE(s->flags & kObjectQueued);
  EXPECT_EQ(count_sound(kc::kSplitSound), 1);
  std::vector<SplitFragment*> fragments;
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (n->owner->type_number == kc::kFragmentType) fragments.push_back(static_cast<SplitFragment*>(n->owner));
  ASSERT_EQ(fragments.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fragments[i]->durability, kc::kFragmentDurability);
    EXPECT_NEAR(fragments[i]->direction.x, d[i].x, 1e-5f);
    EXPECT_NEAR(fragments[i]->direction.y, d[i].y, 1e-5f);
  }
  // Any other hitter only kills.
  auto* other = new Splitter(&at);
  const HitRecord plain{other, other, 1, 0};
  other->hit(&plain);
  EXPECT_EQ(count_sound(kc::kSplitSound), 1);
}

TEST_F(ChainTest, FragmentsWearOutByKindOneHitsAndBounces) {
  const Vec4 at{0, 0, 0, 1}, d{1, 0, 0, 0};
  auto* f = new SplitFragment(&at, &d, kc::kFragmentSpeed);
  const HitRecord push{f, f, 1, 0};
  f->hit(&push);
  f->hit(&push);
  EXPECT_EQ(f->durability, 2);
  EXPECT_FALSE(f->flags & kObjectQueued);
  f->update();
  const float t = kc::kFragmentDurabilityScale * 2.0f;
  EXPECT_NEAR(f->colour[1], t * kc::kFragmentColourA[1] + (1 - t) * kc::kFragmentColourB[1], 1e-5f);
  const Vec4 wall{-1, 0, 0, 0};
  f->on_contact(&wall);
  EXPECT_EQ(f->durability, 1);
  f->velocity = Vec4{5, 0, 0, 0};
  f->on_contact(&wall);
  EXPECT_TRUE(f->flags & kObjectQueued);
  auto* g = new SplitFragment(&at, &d, kc::kFragmentSpeed);
  const HitRecord kill{g, g, 3, 0};
  g->hit(&kill);
  EXPECT_TRUE(g->flags & kObjectQueued);
}

TEST_F(ChainTest, AStoppedSplittersSpeedStaysZeroInsteadOfNaN) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new Splitter(&at);
  s->velocity = Vec4{};
  s->update();
  EXPECT_FALSE(std::isnan(s->velocity.x));
  EXPECT_EQ(s->velocity.x, 0.0f);
  s->velocity = Vec4{1, 0, 0, 0};
  s->update();
  EXPECT_NEAR(s->velocity.x, 1.0f + (kc::kSplitterCruise - 1.0f) * kc::kSplitterEasing, 1e-4f);
}

TEST_F(ChainTest, TheTumblerNeverTipsStraightBackAndTurnsTowardItsTarget) {
  const Vec4 at{0, 0, 0, 1};
  auto* t = new Tumbler(&at);
  t->direction = Vec4{1, 0, 0, 0};
  const Vec4 side{0, -1, 0, 0};  // direction x (0, 0, 1)
  for (int i = 0; i < 200; ++i) {
    t->blocked_direction = i % 4;
    EXPECT_NE(tumbler_choose(t, side), t->blocked_direction);
  }
  // With a target straight ahead every directed choice is 1.
  participant(Vec4{100, 0, 0, 1});
  t->blocked_direction = -1;
  int ahead = 0, n = 0;
  for (int i = 0; i < 600; ++i) {
    const int32_t c = tumbler_choose(t, side);
    ++n;
    ahead += c == 1;
  }
  EXPECT_GT(ahead, n / 3);  // two in six directed, plus the random quarter
}

// Every tumble takes its row of the direction table; while the roll parity
// is clear the pitch step's sense is a fresh render block's second style
// value, one constant for both.
TEST_F(ChainTest, EachTumbleTakesItsRowOfTheDirectionTable) {
  RenderParamBlock fresh;
  xform_block_init(&fresh);
  const float q = kc::kTumblerQuarterTurn;
  const Vec4 at{0, 0, 0, 1};
  auto* t = new Tumbler(&at);
  t->direction = Vec4{1, 0, 0, 0};
  int parity_clear_pitches = 0;
  for (int i = 0; i < 60; ++i) {
    const float pitch = t->pitch.target, roll = t->roll.target;
    const uint8_t parity = t->roll_parity;
    const float f = parity ? 1.0f : fresh.style_b;
    t->tumble_timer = 0.999f;
    t->update();
    // The row is told by the direction it blocks next: the reverse of its own.
    switch (t->blocked_direction) {
      case 1:  // code 0, backwards
      case 0:  // code 1, forwards
        EXPECT_FLOAT_EQ(t->pitch.target, pitch + (t->blocked_direction == 1 ? f : -f) * q) << i;
        EXPECT_EQ(t->roll.target, roll) << i;
        EXPECT_EQ(t->roll_parity, parity) << i;
        parity_clear_pitches += parity == 0;
        break;
      case 3:  // code 2, to the negative side
      case 2:  // code 3, to the positive side
        EXPECT_FLOAT_EQ(t->roll.target, roll + (t->blocked_direction == 3 ? q : -q)) << i;
        EXPECT_EQ(t->pitch.target, pitch) << i;
        EXPECT_EQ(t->roll_parity, parity ^ 1) << i;
        break;
      default: ADD_FAILURE() << "no tumble at " << i;
    }
  }
  EXPECT_GT(parity_clear_pitches, 0);
}

TEST_F(ChainTest, TheTiltApproachesItsTargetAtTheQuarterTurnRate) {
  AngleTrack t;
  t.target = 3.0f * kc::kTumblerQuarterTurn;
  const float dt = kinds.step_length();
  int steps = 0;
  while (t.value < t.target - 1e-4f && steps < 10000) {
    angle_track_approach(&t);
    ++steps;
  }
  EXPECT_NEAR(float(steps) * dt, 3.0f, 2 * dt);  // three seconds at the limit
  const Vec4 at{0, 0, 0, 1};
  auto* tumbler = new Tumbler(&at);
  tumbler->tumble_timer = 0.999f;
  g_kind_sounds.clear();
  tumbler->update();
  EXPECT_EQ(count_sound(kc::kTumbleSound), 1);
  EXPECT_GE(tumbler->blocked_direction, 0);
  EXPECT_LE(tumbler->radius, kc::kCommonRadius);
}

}  // namespace
}  // namespace vantor
