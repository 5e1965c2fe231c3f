#include "render/drawing_hub.h"

#include "render/api/device_setup.h"
#include "render/batches/primitive_batches.h"
#include "render/frame_passes.h"

namespace vantor {

namespace {
uint32_t g_draw_mode = 0;
}  // namespace

DisplayDescriptor display_descriptor;
DrawingHub* drawing_hub = nullptr;

void drawing_hub_init(uint32_t draw_mode) {
  display_descriptor = DisplayDescriptor{display_info.width, display_info.height, 1.0f};
  primitive_batches_setup();
  static DrawingHub hub;
  g_draw_mode = draw_mode;
  drawing_hub = &hub;
}
void drawing_hub_step() {}
// pending: the worker passes; the frame's own passes run here meanwhile.
void render_pass_driver_run(uint32_t draw_mode, const void* game) { frame_render_all(); }

// No render worker runs yet.
void render_worker_wait_idle() {}

}  // namespace vantor
