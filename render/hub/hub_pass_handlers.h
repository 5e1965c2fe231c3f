// The drawing hub's own pass handlers in its table. The two scene handlers
// of pass 3 draw the scene's drawables (the camera-facing set-up, then the
// drawables) inside the scene target: in play (set mask 1) and outside it
// (set mask 2).
#pragma once

#include <cstdint>

namespace vantor {

// The start of every drawn frame, before the world fills anything: the
// render objects scheduled since the last frame are deleted before anything
// draws them, and in play the instance sets start the frame empty.
void hub_frame_start();

uint32_t hub_pass0_handler(uint32_t argument);
uint32_t hub_pass3_handler_a(uint32_t argument);
uint32_t hub_pass3_handler_b(uint32_t argument);
// Reads the one-frame request byte.
uint32_t hub_pass3_handler_c(uint32_t argument);
uint32_t hub_pass7_handler(uint32_t argument);

}  // namespace vantor
