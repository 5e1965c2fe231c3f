#include "render/passes/frame_passes.h"

#include "render/api/draws.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_view.h"
#include "render/batches/world_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/constants.h"
#include "render/device/target_cache.h"
#include "render/instancing/instanced_draw.h"
#include "render/passes/pass_driver.h"
#include "render/play/play_source.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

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
  world_overlay_stage();
  hub_camera_pass_draw();
  hub_screen_batches_draw();
}

void world_overlay_stage() {
  // The front end's fade goes over the world, placed by the camera.
  view_select_world();
  overlay_fade_draw(&fade_quad, &camera_world_matrix);
}

void hub_batches_prepare() { world_batches_fill(); }

void hub_batches_draw() {
  world_batches_draw();
  instanced_draw_frame();
}

// The game camera's pass: the effect requests' quads, over the fade.
void hub_camera_pass_draw() { (void)world_effects_stage(0); }

// The UI batches, the hub's screen-space batches, are opened, filled and
// drawn once a frame by its pass 7; here the screen view is selected.
void hub_screen_batches_draw() { view_select_screen(); }

void render_passes_draw() { render_frame_passes(); }

void frame_render_world() {
  // Inside the render passes already: the frame's world stages without them.
  render_stream_reset();
  hub_batches_prepare();
  world_overlay_stage();
  hub_camera_pass_draw();
  hub_screen_batches_draw();
  hub_batches_draw();
}

}  // namespace vantor
