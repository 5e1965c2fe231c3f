// One entity's life in the running title, through its own frame: a kind
// registered with the factory is made by create_entity, fades in, updates,
// is drawn (its parts to their instance sets, its outline to the
// primitive batch) and is killed on behalf of a participant, who is booked
// the kill's points with their popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bases/object_definition.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity_worker.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "game/spawn/entity_factory.h"
#include "render/batches/primitive_batches.h"
#include "support/floating_texts_view.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/render_workers.h"
#include "sound/frontend/sound_triggers.h"
#include "support/play_harness.h"
#include "tools/sample_level.h"

namespace vantor {
namespace {

constexpr int32_t kTestKind = 2;
constexpr int32_t kTestType = 9;  // worth 100
constexpr float kOutline[4][3] = {{-2, -2, 0}, {2, -2, 0}, {2, -2, 0}, {2, 2, 0}};

std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
bool heard(int32_t id) {
  for (int32_t s : g_sounds)
    if (s == id) return true;
  return false;
}

class TestKind : public Entity {
 public:
  explicit TestKind(const Vec4* at) : Entity(at, kTestType, tools::kSampleDrone) {}
  void update() override { ++updates; }
  int updates = 0;
};

Entity* make_test_kind(const Vec4* at, const EntityMakeArgs&) {
  auto* e = new TestKind(at);
  entity_mark_active(e);
  entity_apply_kind_params(e);
  e->flags |= kSpawning;
  // The kind draws its own outline over the definition's parts.
  e->outline_points = kOutline;
  e->outline_point_count = 4;
  return e;
}

int32_t outline_vertices() {
  const PrimitiveBatch& b = primitive_batches[0];
  int32_t n = 0;
  for (int32_t i = 0; i < b.entries_used; ++i) n += b.entries[i].vertex_count;
  return n;
}

bool listed(const OwningObjectList& list, const WorldObject* object) {
  for (const ObjectListNode* node = list.next; node->owner; node = node->next)
    if (node->owner == object) return true;
  return false;
}

TEST(EntityLife, MadeUpdatedDrawnAndKilledThroughTheTitlesFrame) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  g_sounds.clear();
  sound_trigger_observer_set(record_sound);
  floating_texts_reset();
  PlayState& ps = play_state();
  ps.settings.game_mode() = 4;
  ps.records[0].level = 1;
  ps.records[0].score = 0;
  ps.entries[0].entry_score() = 0;
  entity_kind_register(kTestKind, kTestType, make_test_kind);

  const Vec4 owner_at{-30.0f, 0.0f, 0.0f, 1.0f};
  auto* owner = new Participant(&owner_at, "");
  object_set_local(&owner->shared, true);
  owner->player_index = 0;
  owner->play_entry_index = 0;
  play.frames(2);
  render_worker_wait_idle();
  const int32_t before = outline_vertices();

  const Vec4 at{20.0f, 0.0f, 0.0f, 1.0f};
  auto* e = static_cast<TestKind*>(create_entity(kTestKind, &at, 0.0f));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(heard(62));  // the id's first spawn
  ASSERT_NE(e->definition, nullptr);
  ASSERT_FALSE(e->primary_parts.empty());
  for (int i = 0; i < 40 && ((e->flags & kSpawning) || e->updates < 2); ++i) play.frame();
  entity_job_finish();
  render_worker_wait_idle();
  EXPECT_FALSE(e->flags & kSpawning);
  EXPECT_GE(e->updates, 2);

  // Drawn in the last frame's pass: each visible part as an instance of its
  // set, the outline as two segments of four vertices.
  const InstanceSet* set = instance_set_find(&e->primary_parts[0].definition_part->name_hash);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->submitted, 1u);
  EXPECT_EQ(set->accepted, 1u);
  EXPECT_EQ(set->last_tag, data_handle_resolve(e->kind_params));
  EXPECT_EQ(outline_vertices(), before + 8);

  HitRecord hit{nullptr, owner, 1, 0};
  g_sounds.clear();
  entity_kill(e, &hit, 0);
  EXPECT_TRUE(e->flags & kObjectQueued);
  EXPECT_TRUE(heard(4));
  EXPECT_EQ(ps.records[0].score, 100);
  EXPECT_EQ(ps.entries[0].entry_score(), 100);
  ASSERT_EQ(live_labels().size(), 1u);
  EXPECT_EQ(live_labels()[0].text, "100");
  play.frames(2);
  entity_job_finish();
  render_worker_wait_idle();
  EXPECT_FALSE(listed(entity_list(), e));  // removed by the step's flush

  sound_trigger_observer_set(nullptr);
  entity_kind_register(kTestKind, 0, nullptr);
  play.stop();
}

}  // namespace
}  // namespace vantor
