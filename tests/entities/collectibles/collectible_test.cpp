// The collectible's looks, construction and states: thrown (arming), free
// (attracted and taken by participants here while there is room), taken
// (invisible, then removed), and the take handler's credit.
#include <gtest/gtest.h>

#include "core/session/session_manager.h"
#include "entities/collectibles/collectible.h"
#include "entities/collectibles/constants.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "../record_fixture.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace cc = collectible_constants;

class CollectibleTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    participant_services_set(&records);
    records.rule.shot_limit = 10;
    records.rule.play_mode_team_pool = 1;
  }
  void TearDown() override {
    participant_services_set(nullptr);
    WorldTest::TearDown();
  }
  static Collectible* free_one(Vec4 at, int32_t level = 5) {
    auto* c = new Collectible(&at, level, 1, "t");
    c->flags &= ~kSpawning;
    return c;
  }
  static Participant* local(Vec4 at) { return test::participant_here(at); }
  test::RecordServices records;
};

TEST_F(CollectibleTest, TheLookFollowsTheLevelAsGivenAndTheValueIsCappedAtFifty) {
  struct Case {
    int32_t level;
    const char* name;
    int32_t kept;
  } cases[] = {{-3, cc::kSmallName, -3}, {0, cc::kSmallName, 0},     {16, cc::kSmallName, 16},
               {17, cc::kMediumName, 17}, {33, cc::kMediumName, 33}, {34, cc::kLargeName, 34},
               {120, cc::kLargeName, 50}};
  for (const Case& c : cases) {
    EXPECT_STREQ(collectible_data_name(c.level), c.name) << c.level;
    const Vec4 at{0, 0, 0, 1};
    Collectible k(&at, c.level, 2, nullptr);
    EXPECT_EQ(k.level, c.kept);
    EXPECT_FLOAT_EQ(k.level_size[0], float(c.level) * cc::kSizeStep);
    EXPECT_EQ(k.flags & cc::kFlags, cc::kFlags);
    EXPECT_EQ(k.aux_index, -1);
  }
}

TEST_F(CollectibleTest, AThrownOneArmsThenIsAttractedAndTakenOnlyWhileThereIsRoom) {
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  Collectible* c = free_one(Vec4{4, 0, 0, 1});
  const Vec4 throw_dir{0, 1, 0, 0};
  collectible_launch(c, &throw_dir);
  EXPECT_FLOAT_EQ(c->velocity.y, cc::kLaunchScale);
  c->update();
  EXPECT_FLOAT_EQ(c->velocity.y, cc::kLaunchScale);  // arming: not steered
  c->collect_delay = 0.0f;
  c->velocity = Vec4{};
  c->update();
  EXPECT_LT(c->velocity.x, 0.0f);  // near: pulled in
  // Full stock: nothing is attracted and the armed one stops.
  records.records[0].shot_stock = 10;
  c->update();
  EXPECT_EQ(c->velocity.x, 0.0f);
  // Room again and touching: the take runs here at once.
  records.records[0].shot_stock = 8;
  c->position = Vec4{0.5f, 0, 0, 1};
  c->update();
  EXPECT_GT(c->removal_timer, 0.0f);
  EXPECT_EQ(records.records[0].shot_stock, 10);  // 8 + 5 within the limit of 10
  EXPECT_EQ(records.records[0].pool, 3);
  // Taken: not drawn, removed when the countdown runs out.
  for (int i = 0; i < 60 && !(c->flags & kObjectQueued); ++i) c->update();
  EXPECT_TRUE(c->flags & kObjectQueued);
  delete p;
}

TEST_F(CollectibleTest, WithoutASharedPartOrTeamPoolNobodyIsCredited) {
  const Vec4 at{0, 0, 0, 1};
  Participant* p = local(at);
  Collectible* c = free_one(Vec4{0.5f, 0, 0, 1});
  records.rule.play_mode_team_pool = 0;
  collectible_collected(c, uint32_t(session_manager_get() ? session_manager_get()->local_slot : 0), 0);
  EXPECT_EQ(records.records[0].shot_stock, 0);
  EXPECT_GT(c->removal_timer, 0.0f);
  EXPECT_EQ(c->colour[3], 0.0f);
  // One without its shared part never moves toward anybody.
  Collectible* alone = free_one(Vec4{3, 0, 0, 1});
  delete alone->shared;
  alone->shared = nullptr;
  alone->velocity = Vec4{1, 1, 1, 0};
  alone->update();
  EXPECT_EQ(alone->velocity.x, 0.0f);
  EXPECT_EQ(alone->velocity.y, 0.0f);
  delete p;
}

TEST_F(CollectibleTest, TwoParticipantsHereTheLastOneTestedDecides) {
  Participant* near = local(Vec4{0, 0, 0, 1});
  Participant* far = local(Vec4{100, 0, 0, 1});
  Collectible* c = free_one(Vec4{4, 0, 0, 1});
  ASSERT_GT(far->position.x, 50.0f);
  c->velocity = Vec4{2, 0, 0, 0};
  c->update();
  EXPECT_EQ(c->velocity.x, 0.0f);  // steered for the first, stopped by the second
  delete far;
  delete near;
}

}  // namespace
}  // namespace vantor
