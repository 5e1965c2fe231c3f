// The widget toolkit's draw entry points, which the toolkit (a layer above)
// registers at its set-up: the three pass draws, the one-layer draw and the
// floating-message draw, and the two UI layer draws that end a frame's draw.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct UiDrawHooks {
  void (*render_layers_a)() = nullptr;
  void (*render_layers_b)() = nullptr;
  void (*render_layers_c)() = nullptr;
  void (*layer_draw)(int32_t layer) = nullptr;
  int32_t (*floating_messages_draw)() = nullptr;
  // Writes the frame's UI quads into the UI batches while they are open.
  void (*batch_producer)() = nullptr;
  // What the floating texts draw through: the world-to-screen projection
  // (false for a point with no place on the screen), the immediate text
  // draw at a screen point, and the colour palette.
  bool (*project_to_screen)(Vec4* out, const Vec4* point) = nullptr;
  void (*draw_text_at)(float x, float y, const char* text, int32_t font, int32_t word2, int32_t alignment,
                       const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float size,
                       float line_width) = nullptr;
  const Vec4* palette = nullptr;
};

void ui_draw_hooks_set(const UiDrawHooks& hooks);
const UiDrawHooks& ui_draw_hooks();

// The first and the second of the frame's two top-level UI layer draws
// (layer sets A and B), the last of the frame; nothing before the toolkit
// has registered.
void ui_layer_draw_first();
void ui_layer_draw_second();
// The UI batch producer: nothing before the toolkit has registered.
void ui_batch_producer();

// The toolkit's rows of the drawing hub's pass table; each draws nothing
// before the toolkit has registered. Pass 3 (play only): the floating
// messages inside the scene. Pass 7: the layers of set C. Sets A (what a
// modal page covers, and the paused play's layer) and B (the top modal
// page, the HUD and the screens while no modal is up) are drawn after the
// scene by the frame's two UI layer draws, so over the world, its lines and
// any captured or frozen picture: rows 6 and 9 draw nothing.
uint32_t ui_pass3_handler(uint32_t argument);
uint32_t ui_pass6_handler(uint32_t argument);
uint32_t ui_pass7_handler(uint32_t argument);
uint32_t ui_pass9_handler(uint32_t argument);

}  // namespace vantor
