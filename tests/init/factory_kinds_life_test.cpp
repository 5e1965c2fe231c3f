// The dropper and the replicator in the running title, through its own
// frame on the sample level: made by create_entity, updated, drawn and
// killed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/entity/entity_kill.h"
#include "entities/entity_worker.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/dropper.h"
#include "entities/kinds/replicator.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/world_services.h"
#include "game/spawn/entity_factory.h"
#include "render/batches/primitive_batches.h"
#include "render/passes/render_workers.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "sound/frontend/sound_triggers.h"
#include "support/play_harness.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
int heard(int32_t id) {
  int n = 0;
  for (int32_t s : g_sounds) n += s == id;
  return n;
}

int32_t outline_vertices() {
  const PrimitiveBatch& b = primitive_batches[0];
  int32_t n = 0;
  for (int32_t i = 0; i < b.entries_used; ++i) n += b.entries[i].vertex_count;
  return n;
}

size_t reward_count() {
  size_t n = 0;
  for (const ObjectListNode* node = reward_list().next; node->owner; node = node->next) ++n;
  return n;
}

class FactoryKindsLife : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(play.start());
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
    const Vec4 at{-100.0f, 0.0f, 0.0f, 1.0f};
    target = new Participant(&at, "");
    target->shared.flags |= 0x0800;
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    play.stop();
  }
  // Frames until the entity's spawn fade has ended.
  void spawn_in(const WorldObject* e) {
    for (int i = 0; i < 120 && (e->flags & kSpawning); ++i) play.frame();
    ASSERT_FALSE(e->flags & kSpawning);
  }
  void settle() {
    entity_job_finish();
    render_worker_wait_idle();
  }

  test::PlayHarness play;
  Participant* target = nullptr;
};

TEST_F(FactoryKindsLife, TheDropperIsLaunchedDropsBouncesAndDiesAtTheEleventhHit) {
  const Vec4 at{100.0f, 0.0f, 0.0f, 1.0f};
  auto* d = dynamic_cast<DropperEntity*>(create_entity(kc::kDropperKind, &at, 0.0f));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->type_number, kc::kDropperType);
  EXPECT_LT(d->velocity.x, -kc::kDropperLaunchSpeed / 2);  // at the participant
  spawn_in(d);
  // Near the end of a drop period: one drop, then a whole period again.
  d->drop_timer = 0.1f;
  play.frames(10);
  settle();
  ASSERT_EQ(reward_count(), 1u);
  EXPECT_EQ(static_cast<const RewardObject*>(reward_list().next->owner)->value, 1);
  EXPECT_GT(d->drop_timer, kc::kDropperDropPeriod - 0.1f);

  // Toward the field's edge: turned back by the contact.
  auto* field = dynamic_cast<ShapedKindDefault*>(world_services().play_field_shape());
  ASSERT_NE(field, nullptr);
  d->position = Vec4{field->half_width - d->radius - 0.1f, 0.0f, d->position.z, 1.0f};
  d->velocity = Vec4{kc::kDropperCruiseSpeed, 0.0f, 0.0f, 0.0f};
  play.frames(3);
  settle();
  EXPECT_LT(d->velocity.x, 0.0f);
  EXPECT_LE(d->position.x, field->half_width);

  HitRecord hit{target, target, 1, 0};
  for (int i = 0; i < 10; ++i) d->hit(&hit);
  EXPECT_FALSE(d->flags & kObjectQueued);
  g_sounds.clear();
  d->hit(&hit);
  EXPECT_TRUE(d->flags & kObjectQueued);
  EXPECT_EQ(heard(4), 1);
  play.frames(2);
  settle();
}

TEST_F(FactoryKindsLife, ReplicatorPairsSpringSplitDrawAndDieTogether) {
  const int32_t live = replicator_live_count;
  play.frames(2);
  settle();
  const int32_t empty_frame = outline_vertices();
  const Vec4 at{40.0f, 40.0f, 0.0f, 1.0f};
  auto* f = dynamic_cast<ReplicatorEntity*>(create_entity(kc::kReplicatorKind, &at, 0.0f));
  ASSERT_NE(f, nullptr);
  ReplicatorEntity* g = f->partner;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->partner, f);
  EXPECT_EQ(f->cosine_pulse, 1);
  EXPECT_EQ(f->flags & kc::kReplicatorFollowerFlags, kc::kReplicatorLeaderFlags);
  EXPECT_EQ(g->flags & kc::kReplicatorFollowerFlags, kc::kReplicatorFollowerFlags);
  EXPECT_EQ(replicator_live_count, live + 2);
  // While spawning, each member draws its shape in up to two pulsing copies.
  play.frame();
  settle();
  const int32_t spawning_frame = outline_vertices();
  EXPECT_GT(spawning_frame, empty_frame);
  spawn_in(f);
  spawn_in(g);

  // Drawn at rest: the outline and the shape.
  play.frame();
  settle();
  EXPECT_GT(outline_vertices(), empty_frame);
  // The pair splits while below the limit, with the split sound.
  f->split_timer = g->split_timer = 0.95f;
  for (int i = 0; i < 10 && replicator_live_count == live + 2; ++i) play.frame();
  settle();
  EXPECT_EQ(replicator_live_count, live + 4);
  EXPECT_GE(heard(kc::kReplicatorSplitSound), 1);
  EXPECT_NE(f->partner, g);
  ReplicatorEntity* partner = f->partner;
  ASSERT_NE(partner, nullptr);

  // Killing one member kills both.
  const size_t rewards = reward_count();
  HitRecord hit{target, target, 1, 0};
  partner->kill(&hit);
  EXPECT_TRUE(f->flags & kObjectQueued);
  EXPECT_TRUE(partner->flags & kObjectQueued);
  EXPECT_EQ(reward_count(), rewards);  // type 17 drops nothing
  play.frames(2);
  settle();
  EXPECT_EQ(replicator_live_count, live + 2);

  // At the limit no member splits: the timers wrap.
  int32_t members = 0;
  for (ObjectListNode* n = replicator_list().next; n->owner; n = n->next) ++members;
  const int32_t counted = replicator_live_count;
  replicator_live_count = kc::kReplicatorPopulationLimit;
  for (ObjectListNode* n = replicator_list().next; n->owner; n = n->next)
    static_cast<ReplicatorEntity*>(n->owner)->split_timer = 0.99f;
  g_sounds.clear();
  play.frames(5);
  settle();
  EXPECT_EQ(replicator_live_count, kc::kReplicatorPopulationLimit);
  EXPECT_EQ(heard(kc::kReplicatorSplitSound), 0);
  for (ObjectListNode* n = replicator_list().next; n->owner; n = n->next)
    EXPECT_LT(static_cast<ReplicatorEntity*>(n->owner)->split_timer, 1.0f);
  int32_t after = 0;
  for (ObjectListNode* n = replicator_list().next; n->owner; n = n->next) ++after;
  EXPECT_EQ(after, members);
  replicator_live_count = counted;
}

}  // namespace
}  // namespace vantor
