/*
 * Rebuilds the drawn scene when its mode changes or when play starts. A mode switch first puts the
 * chosen definition and mode into globals, then releases the old meshes and props and builds new
 * ones, so the choice has to come before the builders run. The mode is recorded as built at the
 * very end, and a repeated request for it returns at once.
 */
#include "render/scene/scene_mode.h"

#include <cmath>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"
#include "render/api/constants.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/scene_meshes.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_props.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"
#include "render/resources/field_mesh.h"
#include "render/resources/scene_params.h"
#include "render/scene/render_scene.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

namespace rac = render_api_constants;

namespace {
int32_t g_mode_current = rac::kSceneModeNone;
MenuItemSceneSource g_menu_item_scene = nullptr;
}  // namespace

void scene_mode_set(int32_t mode) {
  if (mode == g_mode_current) return;
  RenderPlaySource& play = render_play_source();
  const DataHandle* h = play.scene_default_handle();
  const auto* fallback = h ? static_cast<const FieldRenderRecord*>(data_handle_resolve(*h)) : nullptr;
  // The default goes in first and stays for mode 2 when no source is installed or the source
  // returns null. Without a default handle the override is null.
  field_render_override = fallback;
  scene_mode = mode;
  if (mode == 2)
    if (const FieldRenderRecord* own = g_menu_item_scene ? g_menu_item_scene() : nullptr) field_render_override = own;
  SceneView* view = scene_view();
  sim_mesh_clear(&sim_job_mesh);
  scene_meshes_create();
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  scene_overlay_build(view);
  // Emptied before new props are made, since instances left behind would keep their places in
  // arrays of fixed size.
  scene_props_release(view);
  prop_item_resources_request(view);
  scene_props_create(view);
  g_mode_current = mode;
}

void scene_menu_item_source_set(MenuItemSceneSource source) { g_menu_item_scene = source; }

int32_t scene_mode_get() { return g_mode_current; }

void scene_mode_forget() { g_mode_current = rac::kSceneModeNone; }

void scene_globals_start() {
  field_render_override = nullptr;
  // A title run in a process that ran one before builds its first scene
  // from the load-time settings too, not from the last run's.
  scene_mode = resource_constants::kSceneModeStart;
  scene_mesh_detail = 0.0f;
  scene_level_setting = 0.0f;
  scene_level_scaled = 0.0f;
  scene_last_running = 0;
  g_mode_current = rac::kSceneModeNone;
  effect_boost = 1.0f;
  aux_level = 0.0f;
  scene_overlay_refresh_enabled = 0;
}

// Leaves the mode and field_render_override alone, so the scene is built anew from the definition
// chosen last.
void scene_play_rebuild() {
  SceneView* view = scene_view();
  sim_mesh_clear(&sim_job_mesh);
  scene_meshes_create();
  // Only a field that already has a simulated object gets a new one. The pointer is replaced right
  // after the destroy, so it does not go on naming the old object.
  if (ShapedKind* field = play_field_shape; field && field->sim_object) {
    (void)sim_object_destroy(field->sim_object);
    field->sim_object = sim_field_mesh_create();
  }
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  effect_templates_release();
  effect_templates_build();
  effect_objects_update(0.0f);
  scene_props_release(view);
  prop_item_resources_request(view);
  scene_props_create(view);
  scene_level_scaled = std::fma(scene_level_setting, rac::kSceneLevelScale, rac::kSceneLevelOffset);
}

}  // namespace vantor
