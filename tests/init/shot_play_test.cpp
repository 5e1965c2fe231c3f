// Shots in the running title, through its own frame on the sample level:
// they fly, re-file in their grid and end after their flight time, never
// touch their owner, wear a dropper down hit by hit and kill a replicator
// pair.
#include <gtest/gtest.h>

#include "entities/entity_worker.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/dropper.h"
#include "entities/kinds/replicator.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "game/spawn/entity_factory.h"
#include "render/passes/render_workers.h"
#include "script/script_game_vars.h"
#include "support/play_harness.h"
#include "tools/sample_level.h"
#include "tools/sample_participant.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

bool alive(const LargeWorldObject* shot) {
  const OwningObjectList& list = large_object_list();
  for (const ObjectListNode* n = list.next; n->owner; n = n->next)
    if (n == &shot->object_link) return true;
  return false;
}

class ShotPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(play.start());
    const Vec4 at{-100.0f, 0.0f, 0.0f, 1.0f};
    owner = new Participant(&at, "");
    owner->shared.flags |= 0x0800;
  }
  void TearDown() override { play.stop(); }
  LargeWorldObject* fire(Vec4 from, Vec4 launch, float speed, int32_t colour_number = 0) {
    const Vec4 still{0, 0, 0, 0};
    LargeWorldObject* s = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &from, &still, &launch,
                                                  0, colour_number, speed);
    s->owner_link = owner;
    return s;
  }
  void settle() {
    entity_job_finish();
    render_worker_wait_idle();
  }

  test::PlayHarness play;
  Participant* owner = nullptr;
};

TEST_F(ShotPlay, AShotFliesReFilesAndEndsAfterItsFlightTime) {
  LargeWorldObject* s = fire(Vec4{-40, -20, 0, 1}, Vec4{1, 0, 0, 0}, 300.0f);
  // The sample level's look of a plain shot: its kind parameters and its
  // one-part definition.
  EXPECT_NE(data_handle_resolve(s->kind_params), nullptr);
  ASSERT_NE(s->definition, nullptr);
  EXPECT_EQ(s->primary_parts.size(), 1u);
  const float x0 = s->position.x;
  const int32_t cell0 = s->cell_index;
  play.frames(10);
  settle();
  ASSERT_TRUE(alive(s));
  EXPECT_GT(s->position.x, x0 + 30.0f);
  EXPECT_NE(s->cell_index, cell0);
  EXPECT_EQ(s->cell_index, entity_grid_cell_of(&s->position));
  play.frames(60);
  settle();
  EXPECT_FALSE(alive(s));
}

TEST_F(ShotPlay, InTheAlternateSetAShotWearsItsSchemeFromTheSampleStyleBlock) {
  script_game_vars.alternate_set_flag = 1;
  LargeWorldObject* second = fire(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 10.0f, 2);
  LargeWorldObject* beyond = fire(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 10.0f, 7);
  script_game_vars.alternate_set_flag = 0;
  LargeWorldObject* plain = fire(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 10.0f, 2);
  for (int i = 0; i < 3; ++i) {
    // Table B follows the two player styles of table A; its colour set 0.
    EXPECT_FLOAT_EQ(second->colour_d[i], tools::kSampleStyles[3][0][i]);
    EXPECT_FLOAT_EQ(beyond->colour_d[i], tools::kSampleStyles[2][0][i]);  // record 0
  }
  EXPECT_NE(plain->colour_d[0], tools::kSampleStyles[3][0][0]);
}

TEST_F(ShotPlay, AShotPassesThroughItsOwner) {
  const Vec4 start{owner->position.x - 10.0f, owner->position.y, 0, 1};
  LargeWorldObject* s = fire(start, Vec4{1, 0, 0, 0}, 300.0f);
  play.frames(5);
  settle();
  ASSERT_TRUE(alive(s));
  EXPECT_GT(s->position.x, owner->position.x);
  EXPECT_FALSE(owner->flags & kObjectQueued);
}

TEST_F(ShotPlay, ShotsWearADropperDownUntilItDies) {
  const Vec4 at{100.0f, 0.0f, 0.0f, 1.0f};
  auto* d = dynamic_cast<DropperEntity*>(create_entity(kc::kDropperKind, &at, 0.0f));
  ASSERT_NE(d, nullptr);
  for (int i = 0; i < 120 && (d->flags & kSpawning); ++i) play.frame();
  ASSERT_FALSE(d->flags & kSpawning);
  int fired = 0;
  for (int i = 0; i < 40 && !(d->flags & kObjectQueued); ++i) {
    d->velocity = Vec4{};
    const Vec4 from{d->position.x - 30.0f, d->position.y, d->position.z, 1.0f};
    LargeWorldObject* s = fire(from, Vec4{1, 0, 0, 0}, 600.0f);
    ++fired;
    const int32_t before = d->hits_left;
    // Until the shot is queued: both are still there until the next step's
    // removal flush.
    for (int f = 0; f < 10 && !(s->flags & kObjectQueued); ++f) play.frame();
    settle();
    EXPECT_TRUE(s->flags & kObjectQueued);  // a shot ends on the dropper
    EXPECT_LT(s->age, 0.5f);
    if (!(d->flags & kObjectQueued)) { EXPECT_EQ(d->hits_left, before - 1); }
  }
  EXPECT_TRUE(d->flags & kObjectQueued);
  EXPECT_EQ(fired, kc::kDropperHits + 1);
  play.frames(2);
}

TEST_F(ShotPlay, AShotReachingAReplicatorKillsThePair) {
  const Vec4 at{40.0f, 120.0f, 0.0f, 1.0f};
  auto* f = dynamic_cast<ReplicatorEntity*>(create_entity(kc::kReplicatorKind, &at, 0.0f));
  ASSERT_NE(f, nullptr);
  ReplicatorEntity* g = f->partner;
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 120 && ((f->flags | g->flags) & kSpawning); ++i) play.frame();
  f->velocity = g->velocity = Vec4{};
  const Vec4 from{f->position.x - 30.0f, f->position.y, f->position.z, 1.0f};
  fire(from, Vec4{1, 0, 0, 0}, 600.0f);
  // The kill queues both members at once; they go at the next step's flush.
  for (int i = 0; i < 10 && !(f->flags & kObjectQueued); ++i) play.frame();
  settle();
  EXPECT_TRUE(f->flags & kObjectQueued);
  EXPECT_TRUE(g->flags & kObjectQueued);
  play.frames(2);
}

}  // namespace
}  // namespace vantor
