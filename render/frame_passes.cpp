#include "render/frame_passes.h"

#include "render/constants.h"
#include "render/target_cache.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

// pending: the stream reset, hub batches and blended scene shapes around the
// scene.
void frame_render_all() {
  frame_render_scene();
  ui_layer_draw_first();
  ui_layer_draw_second();
}

// pending: the play clear colour with the scene shapes while a play runs,
// and the passes after the clear; until those exist the front end's clear
// is the whole scene.
void frame_render_scene() {
  ColourSurface* target = render_get_render_target(0);
  if (target == nullptr) return;
  render_clear_colour(target, render_constants::kFrontEndClearColour);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
}

}  // namespace vantor
