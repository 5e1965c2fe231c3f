#include "render/hub/hub_pass_handlers.h"

#include "render/api/render_objects.h"
#include "render/batches/world_batches.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/frame_passes.h"
#include "render/passes/pass_driver.h"
#include "render/scene/scene_mode.h"

namespace vantor {

// Pass 0 runs first every frame: the render objects scheduled since the last
// frame are deleted before anything draws them, and in play the instance
// sets start the frame empty.
uint32_t hub_pass0_handler(uint32_t) {
  render_objects_flush_removals();
  if (scene_mode_get() == kPlaySceneMode) instance_sets_reset_all();
  return 0;
}

// A one-frame request counts the play's scene pass as drawn.
uint32_t hub_pass3_handler_c(uint32_t) { return hub_frame_flag != 0 ? 1 : 0; }

// The UI batches over the layers of pass 7.
uint32_t hub_pass7_handler(uint32_t) { return uint32_t(ui_batches_stage(0)); }

uint32_t hub_pass3_handler_a(uint32_t) {
  frame_render_world();
  return 1;
}

uint32_t hub_pass3_handler_b(uint32_t) {
  frame_render_world();
  return 1;
}

}  // namespace vantor
