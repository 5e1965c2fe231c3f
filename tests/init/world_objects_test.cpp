// The running title's world: game initialisation on the sample data root
// makes the definition cache, and entities created at given points on a flat
// field take their parts from the sample documents and their scale, colours
// and radius from the kind records; destroying them or clearing the lists
// leaves every list empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/bases/object_definition.h"
#include "entities/definitions/definition_cache.h"
#include "entities/entity/entity.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/data/data_params.h"
#include "platform/system/service_registry.h"
#include "game/play/play_state.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "platform/system/platform_services.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "tools/sample_level.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(1000.0f, 1000.0f, 10.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    *hint = 0;
    return out;
  }
};

int list_length(const OwningObjectList& list) {
  int n = 0;
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) ++n;
  return n;
}

Entity* spawn(const Vec4& at, const char* kind) {
  auto* e = new Entity(&at, 12, kind);
  entity_mark_active(e);
  entity_apply_kind_params(e);
  return e;
}

// Game initialisation makes a new registry and loads the core file again;
// what an earlier initialisation in this process left is freed first.
TEST(TitleWorld, EntitiesOnTheSampleLevelTakeTheirDefinitionsAndKinds) {
  test::title_data_release();
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  ASSERT_NE(definition_cache_service(), nullptr);  // made by the drawing hub's set-up

  FlatField field;
  play_state().play_field = &field;
  play_field_shape = &field;
  play_prepare_grids();
  const uint32_t active = active_entity_count;

  const Vec4 a_at{100.0f, -1.0f, 0.0f, 0.0f}, b_at{40.0f, 70.0f, 0.0f, 0.0f};
  Entity* drone = spawn(a_at, tools::kSampleDrone);
  Entity* spinner = spawn(b_at, tools::kSampleSpinner);
  Entity* again = spawn(b_at, tools::kSampleDrone);
  (void)run_frame();  // a fixed step with the cache's step among its services

  EXPECT_EQ(list_length(world_object_list()), 3);
  EXPECT_EQ(list_length(entity_list()), 3);
  EXPECT_EQ(active_entity_count, active + 3);
  EXPECT_EQ(drone->cell_index, 995);
  EXPECT_EQ(entity_grid[995].head.next, &drone->cell_link);
  EXPECT_EQ(spinner->cell_index, 2 * 32 + 1);
  EXPECT_EQ(spinner->cell_link.next, &again->cell_link);
  EXPECT_FLOAT_EQ(drone->direction.x, -1.0f);
  EXPECT_EQ(drone->local_matrix.m[3][0], 100.0f);

  // The drone document: the hull and the core (kept by the kind's part group)
  // and the shell pieces as its secondary part.
  ASSERT_NE(drone->definition, nullptr);
  EXPECT_EQ(drone->definition, again->definition);
  EXPECT_EQ(drone->definition->name, "objects/sample_drone");
  ASSERT_EQ(drone->primary_parts.size(), 2u);
  EXPECT_EQ(drone->primary_parts[0].definition_part->name, "hull");
  EXPECT_EQ(drone->primary_parts[1].definition_part->name, "core");
  ASSERT_EQ(drone->secondary_parts.size(), 1u);
  EXPECT_EQ(drone->secondary_parts[0].definition_part->name, "shell_pieces");
  EXPECT_EQ(drone->no_secondary_parts, 0);
  EXPECT_EQ(drone->primary_parts[0].spinning, 1);  // the "Hull" setting
  EXPECT_NE(drone->primary_parts[0].definition_part->name_hash, 0u);

  const tools::SampleKind& k = tools::sample_kinds()[0];
  EXPECT_EQ(drone->scale_x, k.scale);
  EXPECT_EQ(drone->radius, k.radius * k.scale);
  EXPECT_EQ(drone->outer_radius, k.radius * k.scale * k.outer);
  EXPECT_EQ(drone->colour_c[0], k.colour_c[0]);
  EXPECT_EQ(drone->colour_d[3], k.colour_d[3]);
  EXPECT_EQ(drone->spawn_duration, k.fade);
  EXPECT_NE(drone->attachment, nullptr);
  EXPECT_EQ(drone->drawable_parts.size(), 1u);
  EXPECT_TRUE(drone->flags & kObjectKindShape);

  ASSERT_NE(spinner->definition, nullptr);
  EXPECT_EQ(spinner->primary_parts.size(), 1u);
  EXPECT_EQ(spinner->secondary_parts.size(), 2u);
  EXPECT_EQ(spinner->spawn_duration, tools::kSampleDefaultFade);  // its own fade is 0
  EXPECT_EQ(spinner->radius, 6.0f);
  EXPECT_FALSE(spinner->flags & kObjectKindShape);

  delete spinner;
  EXPECT_EQ(list_length(entity_list()), 2);
  EXPECT_EQ(active_entity_count, active + 2);
  world_object_list_clear();
  EXPECT_EQ(list_length(world_object_list()), 0);
  EXPECT_EQ(list_length(entity_list()), 0);
  EXPECT_EQ(entity_grid[995].head.next, &entity_grid[995].head);
  EXPECT_EQ(active_entity_count, active);

  play_field_shape = nullptr;
  play_state().play_field = nullptr;
  game_shutdown();
  EXPECT_TRUE(definition_cache_global->records.empty());
  title_host_disconnect();
  flow_services_set(nullptr);
  world_services_set(nullptr);
  test::title_data_release();
}

}  // namespace
}  // namespace vantor
