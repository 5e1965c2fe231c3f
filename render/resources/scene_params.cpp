#include "render/resources/scene_params.h"

#include "data/formats/data_arena.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"

namespace vantor {

int32_t scene_mode = resource_constants::kSceneModeStart;
const FieldRenderRecord* scene_params_override = nullptr;

namespace {

const FieldRenderRecord* resolve(const DataHandle* handle) {
  return handle ? static_cast<const FieldRenderRecord*>(data_handle_resolve(*handle)) : nullptr;
}

}  // namespace

const FieldRenderRecord* scene_params_get() {
  RenderPlaySource& play = render_play_source();
  switch (scene_mode) {
    case 2: {
      const FieldRenderRecord* block = resolve(play.field_render_handle());
      return scene_params_override ? scene_params_override : block;
    }
    case 0:
      return resolve(play.scene_default_handle());
    default:
      return nullptr;
  }
}

const FieldMeshStyle* field_mesh_style_get() {
  const FieldRenderRecord* block = scene_params_get();
  return block ? static_cast<const FieldMeshStyle*>(data_handle_resolve(block->field_mesh_style)) : nullptr;
}

const SceneQuadStyle* scene_quad_style_get() {
  const FieldRenderRecord* block = scene_params_get();
  return block ? static_cast<const SceneQuadStyle*>(data_handle_resolve(block->quad_style)) : nullptr;
}

}  // namespace vantor
