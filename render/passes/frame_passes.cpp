#include "render/passes/frame_passes.h"

#include "render/api/draws.h"
#include "render/api/scene_overlay.h"
#include "render/camera/projection.h"
#include "render/batches/world_batches.h"
#include "render/constants.h"
#include "render/instancing/instanced_draw.h"
#include "render/play/play_source.h"
#include "render/device/target_cache.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

// pending: the blended scene shapes after the scene arrive with the scene.
void frame_render_all() {
  render_stream_reset();
  world_batches_fill();
  frame_render_scene();
  world_batches_draw();
  instanced_draw_frame();
  ui_layer_draw_first();
  ui_layer_draw_second();
}

// pending: the scene's shapes while a play runs arrive with the scene.
void frame_render_scene() {
  const bool running = render_play_source().play_phase_is_running(0) != 0;
  if (ColourSurface* target = render_get_render_target(0))
    render_clear_colour(target, running ? render_constants::kPlayClearColour : render_constants::kFrontEndClearColour);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
  frame_scene_stages();
  ui_batches_stage(0);
}

// The render-pass driver draws the UI batches in its pass 7 instead.
void frame_scene_stages() { world_overlay_stage(); }

void world_overlay_stage() {
  world_effects_stage(0);
  // The front end's fade goes over the world, placed by the camera.
  view_select_world();
  overlay_fade_draw(&fade_quad, &camera_world_matrix);
}

void frame_render_world() {
  render_stream_reset();
  world_batches_fill();
  frame_scene_stages();
  world_batches_draw();
  instanced_draw_frame();
}

}  // namespace vantor
