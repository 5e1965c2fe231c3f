// The once-per-frame drawing hub and the render-pass driver.
#pragma once

#include <cstdint>

namespace vantor {

struct DrawingHub {
  int32_t running_mode = 0;  // 1 = running
  // The composition the widget toolkit asks for while it covers the scene:
  // 0 normal, 1 capture armed, 2 frozen; and the effect a capture applies.
  int32_t compose_request = 0;
  int32_t capture_effect = 2;
};

// The hub, null before drawing_hub_init builds it.
extern DrawingHub* drawing_hub;
// Set while the camera shows an overlay; play counts as suspended then.
extern uint8_t camera_overlay_byte;

void drawing_hub_init(uint32_t draw_mode);
void drawing_hub_step();
// Runs the frame's render passes; game is the game object.
void render_pass_driver_run(uint32_t draw_mode, const void* game);

// The camera layer's per-frame word, cleared at frame begin.
extern uint32_t camera_frame_word;
// Waits until the render worker's pass is idle and closes it.
void render_worker_wait_idle();

}  // namespace vantor
