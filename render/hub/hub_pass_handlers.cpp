#include "render/hub/hub_pass_handlers.h"

#include "render/passes/frame_passes.h"
#include "render/instancing/instance_sets.h"

namespace vantor {

// pending: the hub's own drawing of passes 0 and 7 and of the third pass-3
// row arrives with the hub's item kinds; they draw nothing meanwhile.
// Pass 0 runs first every frame: the instance sets start the frame empty.
uint32_t hub_pass0_handler(uint32_t) {
  instance_sets_reset_all();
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
