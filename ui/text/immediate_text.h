// Immediate text drawing: a string drawn or measured at once, without an
// element, through the one text layout of the project with the font made
// current on the font stack. The record is the text layout's request.
#pragma once

#include <cstdint>

#include "core/text/text_layout.h"
#include "platform/maths/vector_math.h"

namespace vantor {

using UiTextDrawParams = TextParams;

// Every field at its start value; the line width and tab step are the
// title's defaults.
void ui_text_draw_params_init(UiTextDrawParams* params);
// Draws text at the position, scaled uniformly: word2 the horizontal
// alignment word of the layout, alignment the vertical placement (0 top, 2
// bottom, any other the middle), value1 the line width. Aligned texts are
// measured first for the vertical offset.
void ui_draw_text(const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t alignment,
                  const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float scale, float value1);
void ui_draw_text_at(int32_t, int32_t, const char* text, int32_t font, int32_t word2, int32_t alignment,
                     const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float x, float y, float scale,
                     float value1);
// The floating texts' draw: the text at the screen point (x, y), scaled by
// size, with the line width given.
void ui_floating_text_draw(float x, float y, const char* text, int32_t font, int32_t word2, int32_t alignment,
                           const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float size,
                           float line_width);
// The text's bounds (left, top, right, bottom) as ui_draw_text would lay it
// out; zeros for an empty text or a font that is not loaded.
void ui_measure_text(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2,
                     int32_t alignment, float scale, float value1);
// The same, laid out every time; ui_measure_text keeps the measures of short
// texts.
void ui_measure_text_plain(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2,
                           int32_t alignment, float scale, float value1);

}  // namespace vantor
