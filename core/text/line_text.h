// Drawing the line font: per-character drawers (screen lines, outline
// shapes, the 3-D view), the formatted string drawers (left, right, fitted,
// centred) and rows of text items. Segments go to the primitive batches
// through the installed text drawing.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// One character at (x, y), sx wide per font unit and sy tall; returns the
// pen advance (already times sx). Codes 3 and 5 send their later segments to
// the gradient batch.
float vector_draw_char(float x, float y, float sx, float sy, int32_t c, const Vec4* colour, int32_t next,
                       uint32_t* style);
// The same, every segment an outline shape.
float vector_draw_char_outline(float x, float y, float sx, float sy, int32_t c, const Vec4* colour, int32_t next,
                               uint32_t* style);
// One character in the 3-D view at pen (a copy the call may change), facing
// the camera; returns the advance times hscale.
float line_text_draw_char_3d(Vec4* pen, float hscale, float vscale, int32_t c, const Vec4* colour, int32_t next,
                             uint32_t* style);

// Formats printf-style into the 256-byte buffer (a longer result is cut to
// 255 bytes) and draws it: from x; ending at x; from x, x - width or
// x - width * H, narrowed to max_width when wider.
void line_text_drawf(float x, float y, float hscale, float vscale, const Vec4* colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void line_text_drawf_right(float x, float y, float hscale, float vscale, const Vec4* colour, const char* format,
                           ...) __attribute__((format(printf, 6, 7)));
void vector_draw_text_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                          const char* format, ...) __attribute__((format(printf, 7, 8)));
void vector_draw_text_right_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                                const char* format, ...) __attribute__((format(printf, 7, 8)));
void vector_draw_text_centred(float x, float y, float sx, float sy, const Vec4* colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void vector_draw_text_centred_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                                  const char* format, ...) __attribute__((format(printf, 7, 8)));

// One item of a row of texts.
struct TextItem {
  const char* text = nullptr;  // null: an empty cell, or with alignment 3 the spacer
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float scale = 1.0f;  // times the row's scale
  float lead = 0.0f;   // gap before the cell
  float trail = 0.0f;  // gap after the cell
  uint32_t alignment = 0;  // in the cell: 0 left, 1 right, 2 centred; 3 the flexible spacer
  float min_width = 0.0f;
};

float text_row_width(const TextItem* items, int32_t count, float row_scale);
// Draws the row anchored at x by alignment (0 left, 1 right, 2 centred),
// narrowed to max_width when wider; a negative max_width is no limit.
void text_row_draw(float x, float y, float row_scale, float height_scale, float max_width, uint32_t alignment,
                   const TextItem* items, int32_t count);

}  // namespace vantor
