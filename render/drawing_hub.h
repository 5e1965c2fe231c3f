// The once-per-frame drawing hub and the render-pass driver.
#pragma once

#include <cstdint>

namespace vantor {

struct NameStack;
struct TextRenderContext;

struct DrawingHub {
  int32_t running_mode = 0;  // 1 = running
  // The composition the widget toolkit asks for while it covers the scene:
  // 0 normal, 1 capture armed, 2 frozen; and the effect a capture applies.
  int32_t compose_request = 0;
  int32_t capture_effect = 2;
};

// The display size for drawing, recorded at the hub's set-up.
struct DisplayDescriptor {
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.0f;
};
extern DisplayDescriptor display_descriptor;

// The hub, null before drawing_hub_init builds it.
extern DrawingHub* drawing_hub;

// Records the display size, sets up the primitive batches and builds the hub.
void drawing_hub_init(uint32_t draw_mode);

// The font stack and the text context's one-word holder the set-up makes
// and enters in the service registry; null before it (or when no memory).
extern NameStack* font_name_stack;
extern TextRenderContext** text_layout_service;
// The set-up's font part: stack and context, registered and linked. A
// second run replaces the first's.
void drawing_hub_fonts_setup();
void drawing_hub_step();
// Runs the frame's render passes; game is the game object.
void render_pass_driver_run(uint32_t draw_mode, const void* game);

// Waits until the render worker's pass is idle and closes it.
void render_worker_wait_idle();

}  // namespace vantor
