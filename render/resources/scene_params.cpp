/*
 * Finds the scene's current parameter block and the styles it points to. Nothing is cached: each
 * call starts from the scene mode, the override pointer and the play source's handles, then
 * follows one more handle for a style. A null at either step comes back as null, so callers have
 * to test every result.
 */
#include "render/resources/scene_params.h"

#include "data/formats/data_arena.h"
#include "data/formats/schema.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"

namespace vantor {

int32_t scene_mode = resource_constants::kSceneModeStart;
const FieldRenderRecord* field_render_override = nullptr;

namespace {

const FieldRenderRecord* resolve(const DataHandle* handle) {
  return handle ? static_cast<const FieldRenderRecord*>(data_handle_resolve(*handle)) : nullptr;
}

}  // namespace

const FieldRenderRecord* scene_params_get() {
  RenderPlaySource& play = render_play_source();
  switch (scene_mode) {
    // The override wins in mode 2 alone; mode 0 ignores it, and other modes have no block.
    case 2: {
      const FieldRenderRecord* block = resolve(play.field_render_handle());
      return field_render_override ? field_render_override : block;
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

const SceneQuadStyle* scene_quad_style_get() { return scene_overlay_params_get(); }

const SceneMeshesDef* scene_extra_style_get() {
  const FieldRenderRecord* block = scene_params_get();
  return block ? static_cast<const SceneMeshesDef*>(data_handle_resolve(block->meshes_def)) : nullptr;
}

// Unlike the other style readers, this one resolves its handle against a named type.
const SceneOverlayParams* scene_overlay_params_get() {
  const FieldRenderRecord* block = scene_params_get();
  return block ? static_cast<const SceneOverlayParams*>(
                     data_handle_resolve_typed(block->quad_style, resource_constants::kSceneOverlayType))
               : nullptr;
}

// Does not look at scene_mode, so in mode 0 it can return a different record from
// scene_params_get.
const FieldRenderRecord* scene_definition_current() {
  if (field_render_override) return field_render_override;
  return resolve(render_play_source().field_render_handle());
}

uint32_t scene_prop_list_count(const FieldRenderRecord* definition, int list) {
  if (!definition || list < 0 || list > 1) return 0;
  const DataArray& a = definition->props[list];
  if (!a.data || a.count == 0) return 0;
  const DataArena* arena = data_arena_get();
  const SchemaType* type = arena && arena->schema
                               ? schema_type_find_by_name(arena->schema, resource_constants::kPropItemType)
                               : nullptr;
  // Without the loaded type the lists are the program's own.
  if (!type) return a.count;
  // Grows the tested prefix one element at a time and stops at the first length that is not
  // loaded: with a count of 5 and data for just 3 elements the answer is 3.
  uint32_t held = 0;
  while (held < a.count && data_array_is_loaded(a.data, uint64_t(held) + 1, type)) ++held;
  return held;
}

}  // namespace vantor
