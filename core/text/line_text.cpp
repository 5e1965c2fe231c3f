/*
 * Turns characters, formatted strings and rows of items into line segments for the batches of
 * text_drawing(). A string drawer formats into a stack buffer, measures it in font units where it
 * has to fit or anchor it, and walks it from left to right. The characters of a run share one
 * style word, which line_char_advance may toggle, so each character drawer makes that call before
 * it reads the style. Rows measure their items first, narrow the scale if needed, then place the
 * cells and draw through line_text_drawf.
 */
#include "core/text/line_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/text/line_font.h"
#include "core/text/text_drawing.h"

namespace vantor {

namespace {

using Buffer = char[kLineFormatBufferSize];

// vsnprintf always terminates: a longer result keeps its first 255 bytes.
void format_bounded(Buffer& buffer, const char* format, va_list args) {
  // A null format or a failed conversion leaves an empty string, so nothing is drawn and no unset
  // buffer is read.
  if (format == nullptr || std::vsnprintf(buffer, sizeof(Buffer), format, args) < 0) buffer[0] = 0;
}

// The varargs drawers' first step: their format and arguments into a local
// buffer of that name (va_start has to stand in the drawer itself).
#define FORMAT_ARGUMENTS(buffer, format) \
  Buffer buffer;                         \
  va_list args;                          \
  va_start(args, format);                \
  format_bounded(buffer, format, args);  \
  va_end(args)

// c arrives sign-extended, so the cast turns -28 back into table index 228. The letters a to z
// count as small whatever the table says.
bool is_small(int32_t c) { return (c >= 'a' && c <= 'z') || line_font_full_size[uint8_t(c)] == 0; }

// The box of a character on screen after the style bits and smallness:
// its top, its height and the width of one glyph unit.
struct CharBox {
  float top;
  float height;
  float unit;
};

// The steps build on each other: bit 0 shifts by a share of the full height, bit 1 then replaces
// the height, and smallness works on the result. Only smallness narrows the unit.
CharBox char_box(float y, float sx, float sy, int32_t c, uint32_t style) {
  const LineFontMetrics& m = line_font_metrics;
  CharBox box{y, sy, line_font_glyph_of(c).width * sx};
  if (style & 1u) box.top = std::fma(-box.height, m.raise, box.top);
  if (style & 2u) {
    box.height = box.height * kTextHalf;
    box.top = box.top + box.height;
  }
  if (is_small(c)) {
    // Runs before the height shrinks, as the shift is a share of the larger height. The bottom
    // edge holds its place only with metrics where raise + small_scale is 1.
    box.top = std::fma(box.height, m.raise, box.top);
    box.height = box.height * m.small_scale;
    box.unit = box.unit * m.small_scale;
  }
  return box;
}

// Draws buffer from x, one character after the other.
void draw_run(float x, float y, float sx, float sy, const Vec4* colour, const char* buffer) {
  // Starts at 0 for each run, so a style toggled in one string does not carry into the next.
  uint32_t style = 0;
  // For the last character p[1] is the terminator, so next is 0 there.
  for (const char* p = buffer; *p != 0; ++p) x = x + vector_draw_char(x, y, sx, sy, int8_t(p[0]), colour, int8_t(p[1]), &style);
}

enum class Anchor { Left, Right, Centred };

// Measures once in font units and multiplies by sx. A null max_width means no limit; sy is never
// changed, so narrowed text keeps its height.
void draw_fitted(float x, float y, float sx, float sy, const float* max_width, Anchor anchor, const Vec4* colour,
                 const char* buffer) {
  const float text_width = vector_text_width(buffer);
  float width = text_width * sx;
  // A comparison with NaN does not narrow.
  if (max_width && width > *max_width) {
    // Example: a text_width of 10 at sx 2 is 20 wide; with a limit of 15, sx becomes 15 * (2 / 20)
    // = 1.5. The anchors below need the width worked out again from it.
    sx = *max_width * (sx / width);
    width = text_width * sx;
  }
  if (anchor == Anchor::Right) x = x - width;
  if (anchor == Anchor::Centred) x = std::fma(-width, kTextHalf, x);
  draw_run(x, y, sx, sy, colour, buffer);
}

}  // namespace

float vector_draw_char(float x, float y, float sx, float sy, int32_t c, const Vec4* colour, int32_t next,
                       uint32_t* style) {
  const Vec4 colour_copy = *colour;
  const LineGlyph& glyph = line_font_glyph_of(c);
  // Has to come before char_box reads *style, since a style code toggles the bits here; such a
  // code then returns without drawing.
  const float a = line_char_advance(c, next, style);
  if (c == kLineCodeStyleA || c == kLineCodeStyleB) return a * sx;
  const CharBox box = char_box(y, sx, sy, c, *style);
  const int32_t count = int32_t(glyph.segment_count);
  // For an ordinary character this equals count, so no segment reaches the gradient batch. For the
  // two symbols it is a position in the glyph's segment order, so reordering their strokes moves
  // the split.
  const int32_t plain = c == kLineCodeSymbolA ? kLineSymbolAPlain : c == kLineCodeSymbolB ? kLineSymbolBPlain : count;
  TextDrawing& d = text_drawing();
  for (int32_t k = 0; k < count; ++k) {
    const LineSegment& s = glyph.segments[k];
    const float x1 = std::fma(s.x1, box.unit, x), y1 = std::fma(s.y1, box.height, box.top);
    const float x2 = std::fma(s.x2, box.unit, x), y2 = std::fma(s.y2, box.height, box.top);
    if (k < plain)
      d.batch_add_screen_line(x1, y1, x2, y2, &colour_copy);
    else
      d.batch_add_screen_line_gradient_b(x1, y1, x2, y2, &colour_copy, &colour_copy);
  }
  // Scaled by sx and not by box.unit, which already has the glyph width multiplied in.
  return a * sx;
}

float vector_draw_char_outline(float x, float y, float sx, float sy, int32_t c, const Vec4* colour, int32_t next,
                               uint32_t* style) {
  const LineGlyph& glyph = line_font_glyph_of(c);
  const float a = line_char_advance(c, next, style);
  if (c == kLineCodeStyleA || c == kLineCodeStyleB) return a * sx;
  const CharBox box = char_box(y, sx, sy, c, *style);
  const Vec4 normal{0.0f, 0.0f, 1.0f, 0.0f};
  TextDrawing& d = text_drawing();
  for (int32_t k = 0; k < int32_t(glyph.segment_count); ++k) {
    const LineSegment& s = glyph.segments[k];
    const Vec4 start{std::fma(s.x1, box.unit, x), std::fma(s.y1, box.height, box.top), 0.0f, 1.0f};
    const Vec4 end{std::fma(s.x2, box.unit, x), std::fma(s.y2, box.height, box.top), 0.0f, 1.0f};
    d.batch_add_shape(&start, &end, &normal, colour, line_font_metrics.outline_side,
                      line_font_metrics.outline_half_width);
  }
  return a * sx;
}

float line_text_draw_char_3d(Vec4* pen, float hscale, float vscale, int32_t c, const Vec4* colour, int32_t next,
                             uint32_t* style) {
  const float advance = line_char_advance(c, next, style);
  if (c == kLineCodeStyleA || c == kLineCodeStyleB) return advance * hscale;
  const LineFontMetrics& m = line_font_metrics;
  TextDrawing& d = text_drawing();
  const Mat44& axes = *d.camera_axes_block();
  const float* r = axes.m[0];
  const float* u = axes.m[1];
  const Vec4 facing{-axes.m[2][0], -axes.m[2][1], -axes.m[2][2], -axes.m[2][3]};
  const LineGlyph& glyph = line_font_glyph_of(c);
  float unit = hscale * glyph.width;
  float height = vscale;
  float* p = &pen->x;
  auto move_up = [&](float amount) {
    for (int i = 0; i < 4; ++i) p[i] = std::fma(u[i], amount, p[i]);
  };
  if (*style & 1u) move_up(-(vscale * m.raise));
  if (*style & 2u) {
    move_up(vscale * kTextHalf);
    height = vscale * kTextHalf;
  }
  if (is_small(c)) {
    move_up(height * m.raise);
    height = height * m.small_scale;
    unit = unit * m.small_scale;
  }
  for (int32_t k = 0; k < int32_t(glyph.segment_count); ++k) {
    const LineSegment& s = glyph.segments[k];
    const float a1 = s.x1 * unit, b1 = s.y1 * height, a2 = s.x2 * unit, b2 = s.y2 * height;
    Vec4 p1, p2;
    float* q1 = &p1.x;
    float* q2 = &p2.x;
    for (int i = 0; i < 4; ++i) {
      // Glyph y grows downwards, so it is taken along -u while x runs along r: point = pen + r * a
      // - u * b.
      q1[i] = std::fma(-u[i], b1, std::fma(r[i], a1, p[i]));
      q2[i] = std::fma(-u[i], b2, std::fma(r[i], a2, p[i]));
    }
    d.batch_add_line_extended(&p1, &p2, &facing, colour, m.half_width_3d, 0.0f);
  }
  return advance * hscale;
}

void line_text_drawf(float x, float y, float hscale, float vscale, const Vec4* colour, const char* format, ...) {
  FORMAT_ARGUMENTS(buffer, format);
  draw_run(x, y, hscale, vscale, colour, buffer);
}

void line_text_drawf_right(float x, float y, float hscale, float vscale, const Vec4* colour, const char* format,
                           ...) {
  FORMAT_ARGUMENTS(buffer, format);
  // The measured width is in font units; hscale turns it into the distance the start moves left of
  // x.
  draw_run(std::fma(-vector_text_width(buffer), hscale, x), y, hscale, vscale, colour, buffer);
}

void vector_draw_text_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                          const char* format, ...) {
  FORMAT_ARGUMENTS(buffer, format);
  draw_fitted(x, y, sx, sy, &max_width, Anchor::Left, colour, buffer);
}

void vector_draw_text_right_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                                const char* format, ...) {
  FORMAT_ARGUMENTS(buffer, format);
  draw_fitted(x, y, sx, sy, &max_width, Anchor::Right, colour, buffer);
}

void vector_draw_text_centred(float x, float y, float sx, float sy, const Vec4* colour, const char* format, ...) {
  FORMAT_ARGUMENTS(buffer, format);
  draw_fitted(x, y, sx, sy, nullptr, Anchor::Centred, colour, buffer);
}

void vector_draw_text_centred_fit(float x, float y, float sx, float sy, float max_width, const Vec4* colour,
                                  const char* format, ...) {
  FORMAT_ARGUMENTS(buffer, format);
  draw_fitted(x, y, sx, sy, &max_width, Anchor::Centred, colour, buffer);
}

namespace {

float item_text_width(const TextItem& item, float row_scale) {
  return (vector_text_width(item.text) * item.scale) * row_scale;
}
// max(width, min_width), min_width winning only when strictly larger.
float cell_of(float width, float min_width) { return width - min_width >= 0.0f ? width : min_width; }

}  // namespace

// Only the texts follow row_scale; lead, trail and min_width are added as they are. Example: a
// text of 10 units at row_scale 2 is 20 wide, a min_width of 30 makes the cell 30, and a lead and
// trail of 4 each give 38.
float text_row_width(const TextItem* items, int32_t count, float row_scale) {
  float total = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const TextItem& item = items[i];
    const float width = item.text ? item_text_width(item, row_scale) : 0.0f;
    total = total + (item.lead + (cell_of(width, item.min_width) + item.trail));
  }
  return total;
}

void text_row_draw(float x, float y, float row_scale, float height_scale, float max_width, uint32_t alignment,
                   const TextItem* items, int32_t count) {
  float row_width = text_row_width(items, count, row_scale);
  // Zero counts as a limit, a negative value does not; a NaN limit fails the second comparison and
  // leaves the row as it is.
  if (!(max_width < 0.0f) && row_width > max_width) {
    row_scale = (row_scale / row_width) * max_width;
    row_width = max_width;
  }
  bool spacer = false;
  for (int32_t i = 0; i < count && !spacer; ++i) spacer = items[i].alignment == 3;
  if (alignment == 1 || alignment == 2) {
    const float factor = alignment == 1 ? 1.0f : kTextHalf;
    // A spacer stretches the row to max_width, so the row is anchored by that span and not by its
    // natural width.
    const float span = spacer && max_width > 0.0f ? max_width : row_width;
    x = std::fma(-factor, span, x);
  }
  float cursor = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const TextItem& item = items[i];
    const float start = cursor + item.lead;
    if (item.text) {
      const float width = item_text_width(item, row_scale);
      const float cell = cell_of(width, item.min_width);
      float offset = 0.0f;
      if (item.alignment == 1) offset = cell - width;
      if (item.alignment == 2) offset = (cell - width) * kTextHalf;
      // The text goes in as an argument, not as the format, so a percent sign in it is not taken
      // for a conversion.
      line_text_drawf(x + (start + offset), y, item.scale * row_scale, height_scale, &item.colour, kTextRowFormat,
                      item.text);
      cursor = start + cell;
    } else if (item.alignment == 3 && max_width >= 0.0f) {
      // row_width - start is what the rest of the row still takes, so the rest moves against the
      // far end. With row_width 100, max_width 300, start 40 and a min_width of 0, the cursor
      // jumps to 240 and the row ends at 300. The sum expects an unstretched start, hence one
      // spacer per row.
      cursor = max_width - (row_width - start);
    } else {
      // An empty cell, or a spacer in a row without a limit, takes just its min_width.
      cursor = start + item.min_width;
    }
    cursor = cursor + item.trail;
  }
}

}  // namespace vantor
