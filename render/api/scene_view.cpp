/*
 * Owns the single SceneView and the operations on its attachment list. Attachments are raw
 * pointers held in the order they were added, and the scene handler and both shape passes draw
 * them through the same loop. The passes differ in the state they set before that loop. Teardown
 * releases the objects the view holds before it frees the containers and pools they live in.
 */
#include "render/api/scene_view.h"

#include <algorithm>

#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/scene_items.h"
#include "render/api/scene_overlay.h"
#include "render/api/state_cache.h"
#include "render/camera/game_camera.h"
#include "render/resources/shape_instance_draw.h"
#include "render/scene/sim_effects.h"

namespace vantor {

namespace rac = render_api_constants;

namespace {
void (*g_sound_trigger)(int32_t) = nullptr;

// Built by its start-up entry; the exit thunk tears it down and deletes it
// (the attachments are the world objects' own).
constinit FirstUseObject<SceneView, &scene_view_teardown> g_scene_view("shared_render_view");
}  // namespace

SceneView::SceneView() : reset_level(rac::kSceneResetLevel) {}

SceneView* scene_view() { return &g_scene_view.get(); }
SceneView* scene_view_existing() { return g_scene_view.peek(); }
void scene_view_init() { (void)scene_view(); }

void render_view_refresh() {
  SceneView* view = scene_view_existing();
  if (view == nullptr) return;
  if (view->overlay_buffer != nullptr) scene_overlay_build(view);
  sim_effects_setup();
}

void scene_view_teardown(SceneView* view) {
  scene_props_release(view);
  // Each live item is reset before its pool goes, so its points are freed.
  scene_items_release_all(view);
  // Swapping with an empty vector gives the storage back at once, where clear() would keep the
  // capacity.
  std::vector<SceneItem*>().swap(view->active_items);
  record_pool_clear(&view->item_pools[2]);
  record_pool_clear(&view->item_pools[1]);
  record_pool_clear(&view->item_pools[0]);
  std::vector<ShapeInstance*>().swap(view->attachments);
}

int32_t scene_view_attach(SceneView* view, ShapeInstance* attachment) {
  view->attachments.push_back(attachment);
  return 1;
}

int32_t scene_view_detach(SceneView* view, ShapeInstance* attachment) {
  auto it = std::find(view->attachments.begin(), view->attachments.end(), attachment);
  if (it == view->attachments.end()) return 0;
  // Removes one entry per call, so an instance attached twice has to be detached twice.
  view->attachments.erase(it);
  return 1;
}

namespace {

void attachments_draw(SceneView* view) {
  // A drawn instance may change the list: its length is read every time.
  for (size_t i = 0; i < view->attachments.size(); ++i)
    if (view->attachments[i] != nullptr) shape_instance_draw(view->attachments[i]);
}

}  // namespace

uint32_t scene_attachments_draw_handler(uint32_t) {
  SceneView* view = scene_view();
  attachments_draw(view);
  // Read after the drawing, so the answer reflects changes that a drawn instance made to the list.
  return view->attachments.empty() ? 0 : 1;
}

void scene_shapes_draw(SceneView* view) {
  if (view == nullptr) return;
  // The blended pass makes no such call and draws with the camera that is in force at that point.
  camera_update(0, 1);
  attachments_draw(view);
}

void scene_shapes_draw_blended(SceneView* view) {
  if (view == nullptr) return;
  // The three states are set before the loop and are not put back afterwards, so whatever draws
  // next has to set its own.
  render_set_cull_mode(0);
  render_set_blend_mode(0, rac::kSceneShapesBlendMode, nullptr);
  render_set_depth_mode(rac::kSceneShapesDepthMode);
  attachments_draw(view);
}

void scene_sound_trigger_set(void (*trigger)(int32_t)) { g_sound_trigger = trigger; }

void scene_sound_trigger(int32_t sound_id) {
  if (g_sound_trigger) g_sound_trigger(sound_id);
}

}  // namespace vantor
