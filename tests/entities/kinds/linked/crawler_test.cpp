// Kind 8, the crawler: the chain the head builds (indices, rewards, the
// segments without a burst), the release on the head's death and the
// rewards of the segments' later deaths, the follow, and the destruction
// of a chained segment.
#include <gtest/gtest.h>

#include <vector>

#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/crawler.h"
#include "platform/maths/random.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

class CrawlerTest : public test::KindTest {
 protected:
  static EntityKind8* head() {
    const Vec4 at{0, 0, 0, 1};
    return entity_kind8_setup(::operator new(sizeof(EntityKind8)), &at);
  }
  static std::vector<EntityKind8Segment*> chain(const EntityKind8* h) {
    std::vector<EntityKind8Segment*> out;
    for (EntityKind8Segment* s = h->first_segment; s; s = s->next_segment) out.push_back(s);
    return out;
  }
};

TEST_F(CrawlerTest, TheHeadBuildsFifteenSegmentsWithSixRewardsFromTheTailEnd) {
  struct Case {
    uint32_t mode;
    bool thinned;  // every other segment dies without a burst
  } cases[] = {{0, true}, {4, false}, {6, false}, {8, false}, {2, true}};
  for (const Case& c : cases) {
    kinds.mode_word = c.mode;
    EntityKind8* h = head();
    const std::vector<EntityKind8Segment*> s = chain(h);
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(h->segment_count, 15);
    EXPECT_EQ(s.front()->chain_index, 14);
    EXPECT_EQ(s.front()->prev_segment, nullptr);
    EXPECT_EQ(s.back()->chain_index, 0);
    EXPECT_EQ(s.back()->next_segment, nullptr);
    int units = 0, no_burst = 0;
    std::vector<int32_t> marked;
    for (EntityKind8Segment* x : s) {
      EXPECT_EQ(x->owner_link, h);
      units += x->reward_units;
      if (x->reward_units > 0) marked.insert(marked.begin(), x->chain_index);
      no_burst += (x->flags & kc::kCrawlerNoBurst) != 0;
      EXPECT_EQ((x->flags & kc::kCrawlerOddSegment) != 0, (x->chain_index & 1) != 0);
      if (x->flags & kc::kCrawlerNoBurst) { EXPECT_EQ(x->chain_index & 1, 1); }
    }
    EXPECT_EQ(units, 6) << c.mode;
    EXPECT_EQ(s.back()->reward_units, 1);  // the tail end first
    EXPECT_EQ(no_burst, c.thinned ? 7 : 0) << c.mode;
    // Longest delay at the tail end.
    EXPECT_GT(s.back()->release_delay, s.front()->release_delay);
    // Every third place from the tail end; the head's neighbour takes the rest.
    EXPECT_EQ(marked, (std::vector<int32_t>{0, 3, 6, 9, 12, 14}));
    world_object_delete(h, 1);
    for (EntityKind8Segment* x : s) {
      EXPECT_EQ(x->owner_link, nullptr);
      EXPECT_TRUE(x->flags & kc::kCrawlerReleased);
      world_object_delete(x, 1);
    }
  }
}

// The head's random heading turns its facing itself, and the base heading is
// that turned facing: the first thrust already goes along it.
TEST_F(CrawlerTest, TheHeadFacesItsRandomHeadingFromTheStart) {
  const Vec4 at{0, 0, 0, 1};
  RandomMt19937 copy = game_random();
  const float angle = float(mt19937_next(&copy)) * kc::kUnitDraw * kc::kFullTurn;
  EntityKind8* h = head();
  const Vec4 plain = WorldObject(&at, 0, "").direction;
  const Vec4 want = kind_turned(h, plain, angle);
  for (const Vec4* v : {&h->direction, &h->base_heading}) {
    EXPECT_NEAR(v->x, want.x, 1e-5f);
    EXPECT_NEAR(v->y, want.y, 1e-5f);
    EXPECT_NEAR(v->z, want.z, 1e-5f);
  }
  const std::vector<EntityKind8Segment*> s = chain(h);
  world_object_delete(h, 1);
  for (EntityKind8Segment* x : s) world_object_delete(x, 1);
}

TEST_F(CrawlerTest, AHitOnAnySegmentKillsTheHeadAndTheReleasedSegmentsDieLaterWithTheirRewards) {
  struct Case {
    uint32_t kind;
    bool rewards;
  } cases[] = {{3, true}, {2, false}, {0, false}};
  for (const Case& c : cases) {
    EntityKind8* h = head();
    std::vector<EntityKind8Segment*> s = chain(h);
    const HitRecord shot{h, h, c.kind, 0};
    s[7]->hit(&shot);
    EXPECT_TRUE(h->flags & kObjectQueued);
    EXPECT_EQ(h->first_segment, nullptr);
    EXPECT_TRUE(s[7]->flags & kObjectQueued);
    EXPECT_FALSE(s[0]->flags & kObjectQueued);  // the others wait out their delays
    for (EntityKind8Segment* x : s) EXPECT_EQ(x->reward_on_death, c.rewards ? 1 : 0);
    s[0]->release_delay = 0.0f;
    s[0]->update();
    EXPECT_TRUE(s[0]->flags & kObjectQueued);
    world_object_delete(h, 1);
    for (EntityKind8Segment* x : s) world_object_delete(x, 1);
  }
}

TEST_F(CrawlerTest, AKindOneTouchOnlyFlashesTheSegment) {
  EntityKind8* h = head();
  EntityKind8Segment* s = h->first_segment;
  const HitRecord touch{h, h, 1, 0};
  s->hit(&touch);
  EXPECT_EQ(s->flash, 1.0f);
  EXPECT_EQ(count_sound(kc::kCrawlerTouchSound), 1);
  EXPECT_FALSE(h->flags & kObjectQueued);
}

TEST_F(CrawlerTest, ASegmentFollowsItsLeaderOnlyBeyondOneUnit) {
  EntityKind8* h = head();
  EntityKind8Segment* s = h->first_segment;
  s->position = Vec4{-10, 0, 0, 1};
  s->velocity = Vec4{};
  s->update();
  EXPECT_GT(s->velocity.x, 0.0f);
  EXPECT_NEAR(s->direction.x, 1.0f, 1e-5f);
  EntityKind8Segment* t = s->next_segment;
  t->position = Vec4{-10.5f, 0, 0, 1};
  t->velocity = Vec4{0, 1, 0, 0};
  h->direction = Vec4{0, 1, 0, 0};
  t->update();
  EXPECT_EQ(t->velocity.y, 1.0f);  // within one unit: only the heading follows
  EXPECT_EQ(t->direction.x, s->direction.x);
}

TEST_F(CrawlerTest, DestroyingAChainedSegmentFreesTheRestWithoutReward) {
  EntityKind8* h = head();
  std::vector<EntityKind8Segment*> s = chain(h);
  world_object_delete(s[5], 1);
  EXPECT_EQ(h->first_segment, nullptr);
  EXPECT_EQ(s[4]->next_segment, nullptr);
  EXPECT_EQ(s[6]->prev_segment, nullptr);
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == 5) continue;
    EXPECT_EQ(s[i]->owner_link, nullptr);
    EXPECT_EQ(s[i]->reward_on_death, 0);
  }
}

}  // namespace
}  // namespace vantor
