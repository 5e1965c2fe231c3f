// What play asks of the render-pass side and the render layer: the camera
// focus, the worker's hold byte, the end-of-round effect, the pass lists'
// reset and the end-of-play reset. Every call is counted (with the last
// end-of-round value); of them only the end-of-round effect reaches the
// passes yet, through the play field's second falloff record.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Where the camera set-up centres: play entry 0's position at enter play.
extern Vec4 camera_focus;
// A flag byte of the render-pass worker; enter play reads it.
extern uint8_t render_worker_hold;
// The count the render-pass main side keeps, which the mode-6 rule reads:
// the play field's faces with a tinted corner, as the last launch took them
// over from the finished phase (a tinted node stays tinted).
uint32_t mode6_counter();

struct RenderPlayCalls {
  uint32_t focus_applied = 0;
  Vec4 applied_focus;
  uint32_t end_effects = 0;
  float end_effect_value = 0.0f;
  uint32_t pass_resets = 0;
  uint32_t play_ends = 0;
};
const RenderPlayCalls& render_play_calls();
void render_play_calls_clear();

// The render-pass side's camera set-up from camera_focus.
void camera_focus_apply();
// Starts the end-of-round effect with the value: the play field's second
// falloff record, from the value on.
void render_end_effect_start(float value);
// With a non-zero argument waits for the render worker first, then empties
// the render-pass lists.
void render_passes_reset(uint8_t wait);
// The render layer's end-of-play reset.
void render_play_end();

}  // namespace vantor
