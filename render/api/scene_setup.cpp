#include "render/api/scene_setup.h"

#include <cmath>

#include "data/records/player_record_wallet.h"
#include "render/api/constants.h"
#include "render/api/scene_shape_build.h"
#include "render/passes/named_record.h"
#include "render/play/play_source.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"

namespace vantor {

namespace rac = render_api_constants;

float scene_level_setting = 0.0f;
float scene_level_scaled = 0.0f;

int32_t scene_setup(SceneView*) {
  // The two accessors answer fixed values; the player's settings block they
  // belong to is not read.
  scene_mesh_detail = const_float_b();
  const float level = const_float_a();
  scene_level_setting = level;
  scene_level_scaled = std::fma(level, rac::kSceneLevelScale, rac::kSceneLevelOffset);

  if (drawing_hub) {
    NamedRecord record;
    named_record_init(&record, rac::kScenePlaceholderName);
    NamedRecord field;
    named_record_init(&field, rac::kFieldMeshHandlerName);
    record = field;
    named_record_noop(&field);
    named_record_store_value(&record, rac::kFieldMeshHandlerKey);
    named_record_set_mode(&record, rac::kFieldMeshHandlerPass);
    record.set_mask = rac::kFieldMeshHandlerMask;
    record.handler = &field_mesh_draw_handler;
    // A second set-up finds its record registered already.
    (void)named_record_create(drawing_hub, record);
    named_record_noop(&record);
  }
  // A set-up run before left its arrays: they go first, or they are lost.
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  return 1;
}

void scene_update(SceneView*, float frame_time) {
  const float dt = render_play_source().play_is_suspended(1) ? 0.0f : frame_time;
  (void)dt;  // pending: the scene's other steps, which age it by dt
  field_mesh_fill(&field_mesh_owner, false);
}

}  // namespace vantor
