#include "render/drawing_hub.h"

#include "render/frame_passes.h"
#include "render/hub_services.h"

namespace vantor {

namespace {
uint32_t g_draw_mode = 0;
}  // namespace

DrawingHub* drawing_hub = nullptr;
uint8_t camera_overlay_byte = 0;

void drawing_hub_init(uint32_t draw_mode) {
  static DrawingHub hub;
  g_draw_mode = draw_mode;
  hub_services_create();
  drawing_hub = &hub;
}
void drawing_hub_step() {}
// pending: the worker passes; the frame's own passes run here meanwhile.
void render_pass_driver_run(uint32_t draw_mode, const void* game) { frame_render_all(); }

uint32_t camera_frame_word = 0;
// No render worker runs yet.
void render_worker_wait_idle() {}

}  // namespace vantor
