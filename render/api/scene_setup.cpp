#include "render/api/scene_setup.h"

#include <cmath>

#include "data/records/player_record_wallet.h"
#include "render/api/constants.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/api/scene_meshes.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/passes/named_record.h"
#include "render/play/play_source.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"
#include "render/scene/render_scene.h"
#include "render/scene/sim_effects.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

namespace rac = render_api_constants;

float scene_level_setting = 0.0f;
float scene_level_scaled = 0.0f;
float sim_detail_level = rac::kSimDetailLevel;
uint8_t scene_request_mesh_rebuild = 0;

namespace {

struct SceneHandler {
  const char* name;
  int32_t value;
  int32_t mode;
  uint8_t kind;
  NamedRecordHandler handler;
};

// The scene's draw handlers that exist, in the order they are registered.
constexpr SceneHandler kSceneHandlers[] = {
    {rac::kFieldMeshHandlerName, rac::kFieldMeshHandlerKey, rac::kFieldMeshHandlerPass, rac::kFieldMeshHandlerMask,
     &field_mesh_draw_handler},
    {rac::kSimJobHandlerName, rac::kSimJobHandlerKey, rac::kSimJobHandlerPass, rac::kSimJobHandlerMask,
     &sim_job_block_draw_handler},
    {rac::kEffectBuffersHandlerName, rac::kEffectBuffersHandlerKey, rac::kEffectBuffersHandlerPass,
     rac::kEffectBuffersHandlerMask, &effect_buffers_draw_handler},
    {rac::kAttachmentsHandlerName, rac::kAttachmentsHandlerKey, rac::kAttachmentsHandlerPass,
     rac::kAttachmentsHandlerMask, &scene_attachments_draw_handler},
    {rac::kSimMeshesHandlerName, rac::kSimMeshesHandlerKey, rac::kSimMeshesHandlerPass,
     rac::kSimMeshesHandlerMask, &sim_effects_draw_handler},
    {rac::kRenderObjectsHandlerName, rac::kRenderObjectsHandlerKey, rac::kRenderObjectsHandlerPass,
     rac::kRenderObjectsHandlerMask, &render_objects_draw_handler},
};

}  // namespace

int32_t scene_setup(SceneView*) {
  // The two accessors answer fixed values; the player's settings block they
  // belong to is not read.
  scene_mesh_detail = const_float_b();
  const float level = const_float_a();
  scene_level_setting = level;
  scene_level_scaled = std::fma(level, rac::kSceneLevelScale, rac::kSceneLevelOffset);
  // The templates' node counts follow the level just stored.
  effect_templates_release();
  effect_templates_build();

  if (drawing_hub) {
    NamedRecord record;
    named_record_init(&record, rac::kScenePlaceholderName);
    for (const SceneHandler& h : kSceneHandlers) {
      NamedRecord fresh;
      named_record_init(&fresh, h.name);
      record = fresh;
      named_record_noop(&fresh);
      named_record_store_value(&record, h.value);
      named_record_set_mode(&record, h.mode);
      record.set_mask = h.kind;
      record.handler = h.handler;
      // A second set-up finds its records registered already.
      (void)named_record_create(drawing_hub, record);
    }
    named_record_noop(&record);
  }
  // A set-up run before left its arrays: they go first, or they are lost.
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  // Before world objects make their parts.
  render_batch_table_build();
  sim_mesh_clear(&sim_job_mesh);
  scene_meshes_create();
  return 1;
}

void scene_update(SceneView* view, float frame_time) {
  const float dt = render_play_source().play_is_suspended(1) ? 0.0f : frame_time;
  // The job mesh is advanced by the frame's own post, not here.
  sim_effects_update(view, dt);
  effect_objects_update(dt);
  field_mesh_fill(&field_mesh_owner, false);
  if (scene_request_mesh_rebuild) {
    scene_request_mesh_rebuild = 0;
    sim_mesh_clear(&sim_job_mesh);
    scene_meshes_create();
  }
  sim_geometry_update(&sim_mesh_scene, 0, dt);
  // pending: the scene's other steps (its props, the other one-shot
  // requests, the decay level, the fade and the scene items).
}

}  // namespace vantor
