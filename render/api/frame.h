// Frame begin, present and the display ratio.
#pragma once

#include <cstdint>

namespace vantor {

extern uint32_t render_frame_count;
extern uint8_t render_in_frame;
// Two read-only values of the title the render side keeps for its readers,
// set once by the content start-up.
extern float render_value_a;
extern float render_value_b;
void render_values_set(float a, float b);

void frame_begin();
uint8_t frame_end_present();
// 1 between frame_begin and frame_end_present, else 0.
uint8_t frame_in_progress();
void frame_device_reset();
extern void (*const frame_device_reset_entry)();
void frame_present();
extern void (*const frame_present_entry)();
void frame_bind_targets();
void frame_mark_ended();
uint8_t render_frame_status();
uint8_t render_stop_status();
void render_flow_hook_a();
void render_flow_hook_b();
float screen_aspect_ratio();
void display_scale_get(float* x, float* y);
void display_scale_vector_get(float* out);

// Forgets the once-only device option (a fresh device).
void frame_state_reset();

}  // namespace vantor
