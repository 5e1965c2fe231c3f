// Paragraphs of line-font text: word wrap into lines that fit a width, the
// width of a line, the height of a wrapped paragraph and its drawing with
// alignment, justification, vertical anchoring and '[' ... ']' highlights.
// Lines point into the text they were cut from; the buffers are locals.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct TextLine {
  const char* start;
  int32_t length;
};

inline constexpr int32_t kParagraphBuffer = 768;
inline constexpr int32_t kParagraphLines = 32;

// The lines of text at size within width; past max_lines - 1 lines the rest
// is the last line, unwrapped.
int32_t text_wrap_lines(TextLine* lines, int32_t max_lines, const char* text, float size, float width);
// Width at size 1 of length characters, '[' and ']' not counted.
float text_line_width(const char* start, int32_t length);
// n * line_height + (n - 1) * line_gap for the n wrapped lines; 0 when empty.
float text_paragraph_height(float size, float line_height, float line_gap, float width, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// alignment 0 left, 1 right, 2 centred, 4 justified (not the last line);
// vertical_alignment 0 top at y, 1 centred on y, 2 bottom at y.
void text_paragraph_draw(float x, float y, float size, float line_height, float line_gap, int32_t alignment,
                         int32_t vertical_alignment, float width, const Vec4* colour, const char* format, ...)
    __attribute__((format(printf, 10, 11)));
// Draws the formatted text in the 3-D view centred on position along the
// view's right axis; position ends just past the text.
void text_draw_centred_format(Vec4* position, float size, float height, const Vec4* colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

}  // namespace vantor
