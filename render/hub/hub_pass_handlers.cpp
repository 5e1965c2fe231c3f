#include "render/hub/hub_pass_handlers.h"

#include "render/api/render_objects.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/frame_passes.h"
#include "render/scene/scene_mode.h"

namespace vantor {

// pending: the hub's own drawing of passes 0 and 7 and of the third pass-3
// row arrives with the hub's item kinds; they draw nothing meanwhile.
// Pass 0 runs first every frame: the render objects scheduled since the last
// frame are deleted before anything draws them, and in play the instance
// sets start the frame empty.
uint32_t hub_pass0_handler(uint32_t) {
  render_objects_flush_removals();
  if (scene_mode_get() == kPlaySceneMode) instance_sets_reset_all();
  return 0;
}
uint32_t hub_pass3_handler_c(uint32_t) { return 0; }
uint32_t hub_pass7_handler(uint32_t) { return 0; }

uint32_t hub_pass3_handler_a(uint32_t) {
  frame_render_world();
  return 1;
}

uint32_t hub_pass3_handler_b(uint32_t) {
  frame_render_world();
  return 1;
}

}  // namespace vantor
