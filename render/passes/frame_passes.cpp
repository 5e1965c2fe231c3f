#include "render/passes/frame_passes.h"

#include "render/api/draws.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/batches/world_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/constants.h"
#include "render/hub/hub_pass_handlers.h"
#include "render/device/target_cache.h"
#include "render/instancing/instanced_draw.h"
#include "render/passes/pass_driver.h"
#include "render/play/play_source.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

namespace {
void (*g_action_world_hook)() = nullptr;
}  // namespace

void action_world_hook_set(void (*hook)()) { g_action_world_hook = hook; }

void action_world_hook() {
  if (g_action_world_hook != nullptr) g_action_world_hook();
}

void frame_render_all() {
  render_stream_reset();
  hub_batches_prepare();
  frame_render_scene();
  frame_render_overlays();
}

void frame_render_overlays() {
  scene_shapes_draw_blended(scene_view_existing());
  hub_batches_draw();
  ui_layer_draw_first();
  ui_layer_draw_second();
}

void frame_render_scene() {
  // Paused and suspended plays count as running.
  const bool running = render_play_source().play_phase_is_running(0) != 0;
  ColourSurface* target = render_get_render_target(0);
  if (target != nullptr)
    render_clear_colour(target, running ? render_constants::kPlayClearColour : render_constants::kFrontEndClearColour);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
  if (running) scene_shapes_draw(scene_view_existing());
  render_passes_draw();
  (void)world_overlay_stage(0);
  hub_camera_pass_draw();
  hub_screen_batches_draw();
}

int32_t world_overlay_stage(int32_t) {
  // The front end's hook draws its world (the menu drum and its plate)
  // through the view it makes the pass view; the fade goes over it, placed
  // by the same view, or by the camera while no view is set. Nothing else
  // sets the pass view, so the hook's is given back: the next frame's
  // scene is not drawn through the menu's view.
  PassView* const saved = pass_view;
  view_select_world();
  action_world_hook();
  overlay_fade_draw(&fade_quad, pass_view != nullptr ? &pass_view->world : &camera_world_matrix);
  pass_view = saved;
  return 1;
}

void hub_batches_prepare() {
  hub_frame_start();
  world_batches_fill();
}

void hub_batches_draw() {
  world_batches_draw();
  instanced_draw_frame();
}

// The game camera's pass: the effect requests' quads, over the fade, both
// windings (the passes end culling one).
void hub_camera_pass_draw() {
  render_set_cull_mode(0);
  (void)world_effects_stage(0);
}

// The UI batches, opened round their producer, filled and drawn.
void hub_screen_batches_draw() { (void)ui_batches_stage(0); }

void render_passes_draw() { render_frame_passes(); }

}  // namespace vantor
