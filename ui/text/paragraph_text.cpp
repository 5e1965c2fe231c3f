/*
 * Wraps printf-style text in the line font, measures it and draws it, flat or in the 3-D view.
 * Measuring and drawing a paragraph both go through Paragraph::wrap, so the same text, size and
 * width give the same lines and a height that matches what is drawn. The lines are pointers into
 * the paragraph's own buffer. The centred 3-D text stays on one line and moves the caller's
 * position along as it draws.
 */
#include "ui/text/paragraph_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/text/line_font.h"
#include "core/text/line_text.h"
#include "core/text/text_drawing.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace {

constexpr int32_t kHighlightEntry = 24;
constexpr int32_t kCentredBuffer = 256;

template <size_t N>
void format_cut(char (&buffer)[N], const char* format, va_list args) {
  // vsnprintf cuts the text to N - 1 characters and terminates it; on a negative result the
  // contents can't be relied on, so the buffer is emptied.
  const int written = std::vsnprintf(buffer, N, format, args);
  if (written < 0) buffer[0] = '\0';
}

const char* skip_spaces(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// Gaps stand only between lines: three lines of 20 with a gap of 4 give 68, and no lines give 0.
float paragraph_height(int32_t n, float line_height, float line_gap) {
  return float(n) * line_height + float(n > 1 ? n - 1 : 0) * line_gap;
}

}  // namespace

namespace {

// A paragraph's formatted text and the lines it wraps into.
struct Paragraph {
  char buffer[kParagraphBuffer];
  TextLine lines[kParagraphLines];
  // The lines point into buffer, so they are valid only while this Paragraph lives, and a copy's
  // lines would still point into the first one.
  int32_t wrap(float size, float width, const char* format, va_list args) {
    format_cut(buffer, format, args);
    return text_wrap_lines(lines, kParagraphLines, buffer, size, width);
  }
};

}  // namespace

int32_t text_wrap_lines(TextLine* lines, int32_t max_lines, const char* text, float size, float width) {
  const char* p = skip_spaces(text);
  if (*p == '\0') return 0;
  // The last slot is kept for the unwrapped rest, so the loop fills at most max_lines - 1 lines.
  const int32_t last = max_lines < 2 ? 0 : max_lines - 1;
  int32_t count = 0;
  while (count < last) {
    const char* start = p;
    float sum = 0.0f;
    uint32_t state = 0;
    // Stops just past the character that brings the sum to the width. At the last character p[1]
    // is the terminator, so the look-ahead stays inside the string.
    while (sum < width && *p != '\0') {
      sum = std::fma(size, line_char_advance(uint8_t(p[0]), uint8_t(p[1]), &state), sum);
      ++p;
    }
    const char* end = p;
    if (*p != '\0') {
      // Goes back to the nearest space, starting with the one at p itself; a word with no space
      // before it is split at p.
      for (const char* q = p; q > start; --q) {
        if (*q != ' ') continue;
        end = q;
        break;
      }
    }
    // The break is kept before the trailing spaces are trimmed, so the next line resumes from
    // there and not from the trimmed end.
    const char* next = end;
    while (end > start && end[-1] == ' ') --end;
    lines[count++] = {start, int32_t(end - start)};
    p = skip_spaces(next);
    if (*p == '\0') return count;
  }
  if (max_lines <= 0) return 0;
  lines[count] = {p, int32_t(std::strlen(p))};
  return max_lines;
}

float text_line_width(const char* start, int32_t length) {
  float sum = 0.0f;
  uint32_t state = 0;
  for (int32_t i = 0; i < length; ++i) {
    const char c = start[i];
    if (c == '[' || c == ']') continue;
    // The last character sees 0 as its neighbour, not the first character of the next line.
    const int32_t next = i + 1 < length ? uint8_t(start[i + 1]) : 0;
    sum += line_char_advance(uint8_t(c), next, &state);
  }
  return sum;
}

float text_paragraph_height(float size, float line_height, float line_gap, float width, const char* format, ...) {
  Paragraph p;
  va_list args;
  va_start(args, format);
  const int32_t n = p.wrap(size, width, format, args);
  va_end(args);
  return paragraph_height(n, line_height, line_gap);
}

void text_paragraph_draw(float x, float y, float size, float line_height, float line_gap, int32_t alignment,
                         int32_t vertical_alignment, float width, const Vec4* colour, const char* format, ...) {
  Paragraph p;
  va_list args;
  va_start(args, format);
  const int32_t n = p.wrap(size, width, format, args);
  va_end(args);
  const TextLine* lines = p.lines;
  const float h = paragraph_height(n, line_height, line_gap);
  float line_y = y;
  // With a height of 68 and y at 100 the first line starts at 66 when centred and at 32 when
  // bottom anchored.
  if (vertical_alignment == 1) line_y = y - h / 2.0f;
  if (vertical_alignment == 2) line_y = y - h;
  const Vec4* highlight = &ui_colour_palette[kHighlightEntry];
  for (int32_t k = 0; k < n; ++k) {
    const TextLine& line = lines[k];
    const float w = text_line_width(line.start, line.length) * size;
    float pen = x;
    if (alignment == 1) pen = x - w;
    if (alignment == 2) pen = x - w / 2.0f;
    float extra = 0.0f;
    if (alignment == 4 && k + 1 < n) {
      int32_t spaces = 0;
      for (int32_t i = 0; i < line.length; ++i) spaces += line.start[i] == ' ';
      // The slack is shared among the spaces: a width of 300, a line of 270 and three spaces add
      // 10 to each. A line without spaces stays at the left.
      if (spaces > 0) extra = (width - w) / float(spaces);
    }
    // Each line starts again in the base colour, so a highlight opened on one line doesn't run
    // into the next.
    const Vec4* current = colour;
    uint32_t state = 0;
    for (int32_t i = 0; i < line.length; ++i) {
      const char c = line.start[i];
      if (c == '[') {
        current = highlight;
        continue;
      }
      if (c == ']') {
        current = colour;
        continue;
      }
      const int32_t next = i + 1 < line.length ? uint8_t(line.start[i + 1]) : 0;
      pen += vector_draw_char(pen, line_y, size, line_height, uint8_t(c), current, next, &state);
      if (c == ' ') pen += extra;
    }
    line_y += line_height + line_gap;
  }
}

void text_draw_centred_format(Vec4* position, float size, float height, const Vec4* colour, const char* format, ...) {
  char buffer[kCentredBuffer];
  va_list args;
  va_start(args, format);
  format_cut(buffer, format, args);
  va_end(args);
  const float* direction = text_drawing().camera_axes_block()->m[0];
  const float half = vector_text_width(buffer) * size * 0.5f;
  float* p = &position->x;
  // Steps back half the text's width along the axis, so the glyphs drawn forward from here end up
  // centred on the given point.
  for (int i = 0; i < 4; ++i) p[i] -= direction[i] * half;
  uint32_t state = 0;
  for (const char* c = buffer; *c != '\0'; ++c) {
    const float advance = line_text_draw_char_3d(position, size, height, uint8_t(c[0]), colour, uint8_t(c[1]), &state);
    for (int i = 0; i < 4; ++i) p[i] += direction[i] * advance;
  }
}

}  // namespace vantor
