// Free text helpers that measure or draw one string at a point without an
// element: a measure at a point (optionally anchored vertically), a draw at
// a screen position or at the screen position of a 3-D point, and the pass
// that runs every keyed text through the layout to collect its glyphs.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// out: left, top, right, bottom as the text layout measures the string.
void ui_text_measure_at(float* out, const Vec4& position, const char* string, int32_t font, int32_t halign,
                        float size, float line_width);
// valign 1 centres the rectangle on the point, 2 hangs it below; others
// leave it.
void ui_text_measure_at_aligned(float* out, const Vec4& position, const char* string, int32_t font, int32_t halign,
                                int32_t valign, float size, float line_width);
// Draws the string at a screen position in the colour.
void ui_text_draw_at(const Vec4& position, const char* string, int32_t font, int32_t halign, float size,
                     float line_width, const Vec4* colour);
// The same at the screen position of a 3-D point.
void ui_text_draw_at_world(const Vec4& position, const char* string, int32_t font, int32_t halign, float size,
                           float line_width, const Vec4* colour);
void ui_text_measure_probe(const char* string);
void ui_keyed_texts_measure_all();

}  // namespace vantor
