// The drawing hub's set-up at game start and the hook through which the
// game's draw step draws the frame and its render passes. The hub itself, its passes
// and its creation are in render/passes.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/passes/pass_driver.h"

namespace vantor {

struct NameStack;
struct TextRenderContext;

// The display size for drawing, recorded at the hub's set-up.
struct DisplayDescriptor {
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.0f;
};
extern DisplayDescriptor display_descriptor;

// Records the display size, sets up the primitive batches, makes the four
// long-lived services in their registry slots, makes the hub when
// passes_enabled is exactly 1 and then the two strip batches with their
// passes; 0.
uint32_t drawing_hub_setup(int32_t passes_enabled);
// Gives back the effect objects and templates, the hub and the resource
// loader, at the title's shutdown: a title started again in the same
// process makes them anew. The font stack and the text context stay until
// the program ends (or the next set-up).
void drawing_hub_release();

// The font stack and the text context's one-word holder the set-up makes
// and enters in the service registry; null before it (or when no memory).
extern NameStack* font_name_stack;
extern TextRenderContext** text_layout_service;
// The set-up's font part: stack and context, registered and linked. A
// second run replaces the first's.
void drawing_hub_fonts_setup();
void drawing_hub_step();
// Draws the frame (frame_render_all, which runs the render passes inside
// it) when the switch is 1.
void pass_driver_hook(int32_t passes_enabled);
// The scene set-up on the scene view, for the screen that shows the scene.
void scene_setup_for_screen();
// An entry of the title's callback tables.
void scalar_to_vec4(Vec4* out, float v);

}  // namespace vantor
