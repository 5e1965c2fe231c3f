// The grid font's text operations: measuring, the line height, a filled
// rectangle and a text drawn as one quad per glyph, glyph positions snapped
// to whole pixels.
#include <cmath>
#include <cstdint>

#include "platform/maths/float_convert.h"
#include "platform/maths/fma_paths.h"
#include "render/immediate/constants.h"
#include "render/immediate/grid_font.h"

namespace vantor {
namespace ic = immediate_constants;

namespace {

// Drops the fraction toward zero, so 7.9 becomes 7 and -0.5 becomes 0.
float trunc_pixels(float v) { return float(float_to_int32_saturating(v)); }

bool visible(const GlyphRecord& g) { return g.width != 0 && g.height != 0; }

float space_advance(const GridFont* f, float scale) {
  const float inner = f->space_factor * float(f->cell_width);
  return trunc_pixels(scale * inner);
}

float glyph_gap(const GridFont* f, float scale) {
  const float g = trunc_pixels(f->glyph_gap * scale);
  return g < 1.0f ? 1.0f : g;
}

// The cast keeps the index in 0 to 255 where char is signed; byte 0xE9 selects record 233 instead
// of a negative index.
const GlyphRecord& glyph_of(const GridFont* f, char c) { return f->glyphs[uint8_t(c)]; }

}  // namespace

// Must advance exactly as the drawing loop does, or centred and end-aligned text shifts. A gap
// precedes each visible glyph but the first, and a space does not reset that count: widths 7 and 6
// around a space of 4, with a gap of 1, give 7 + 4 + 1 + 6 = 18. The text must not be null.
float grid_font_text_width(const GridFont* font, const char* text, float scale) {
  float w = 0.0f;
  int32_t seen = 0;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == ' ') {
      w += space_advance(font, scale);
      continue;
    }
    const GlyphRecord& g = glyph_of(font, *p);
    if (!visible(g)) continue;
    if (seen >= 1) w += glyph_gap(font, scale);
    w += trunc_pixels(float(g.width) * scale);
    ++seen;
  }
  return w;
}

float grid_font_line_height(const GridFont* font, float scale) { return scale * float(font->cell_height); }

float grid_font_fill_rect(GridFont* font, float x, float y, float w, float h, uint32_t argb, int32_t halign,
                          int32_t valign) {
  if (halign == ic::kAlignCentre)
    x = std::fma(-w, ic::kCentreFactor, x);
  else if (halign == ic::kAlignEnd)
    x = x - w;
  if (valign == ic::kAlignCentre)
    y = std::fma(-h, ic::kCentreFactor, y);
  else if (valign == ic::kAlignDown)
    y = y - h;
  ImmediateBuilder* b = font->builder;
  // The right edge is returned even when nothing can be drawn, so a caller's layout does not
  // depend on the sheet.
  if (b == nullptr || font->width == 0 || font->height == 0) return x + w;
  // One texel's extent in texture coordinates, so the rectangle's corners span just the first
  // texel.
  const float du = 1.0f / float(font->width), dv = 1.0f / float(font->height);
  imm_set_colour(b, argb);
  imm_vertex2_uv(b, x, y, 0.0f, 0.0f);
  imm_vertex2_uv(b, x + w, y, du, 0.0f);
  imm_vertex2_uv(b, x + w, y + h, du, dv);
  imm_vertex2_uv(b, x, y + h, 0.0f, dv);
  return x + w;
}

namespace {

VANTOR_FMA_BODY float draw_text(GridFont* font, const char* text, float x, float y, float scale, uint32_t argb,
                                int32_t halign, int32_t valign) {
  if (halign == ic::kAlignCentre)
    x = std::fma(-grid_font_text_width(font, text, scale), ic::kCentreFactor, x);
  else if (halign == ic::kAlignEnd)
    x = x - grid_font_text_width(font, text, scale);
  if (valign == ic::kAlignCentre) {
    const float line = scale * float(font->cell_height);
    y = std::fma(-line, ic::kCentreFactor, y);
  } else if (valign == ic::kAlignDown) {
    y = std::fma(-float(font->cell_height), scale, y);
  }
  // Snapped after the alignment. The advances below are whole pixels too, so the pen stays on
  // whole pixels along the line.
  float px = trunc_pixels(x);
  const float py = trunc_pixels(y);
  // Without a builder or a sheet the pen still moves; nothing is emitted.
  ImmediateBuilder* b = font->builder;
  const bool emit = b != nullptr && font->width != 0 && font->height != 0;
  const float fw = float(font->width), fh = float(font->height);
  int32_t seen = 0;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == ' ') {
      px += space_advance(font, scale);
      continue;
    }
    const GlyphRecord& g = glyph_of(font, *p);
    if (!visible(g)) continue;
    if (seen >= 1) px += glyph_gap(font, scale);
    // The left offset moves the quad but not the pen. With the pen at 10, left 2, width 7 and
    // scale 1, the quad runs from 12 to 19 and the pen goes to 17.
    const float x0 = trunc_pixels(std::fma(float(g.left), scale, px));
    const float x1 = x0 + trunc_pixels(float(g.width) * scale);
    // With y up, a negative descent puts the quad's lower edge under the baseline: py 100, descent
    // -2 and height 10 at scale 1 give 98 to 108.
    const float y0 = trunc_pixels(std::fma(float(g.descent), scale, py));
    const float y1 = y0 + trunc_pixels(float(g.height) * scale);
    px += trunc_pixels(float(g.width) * scale);
    ++seen;
    if (!emit) continue;
    const float ua = float(g.cell_x + g.left) / fw;
    const float ub = ua + float(g.width) / fw;
    // The baseline cancels out, leaving the sheet's height - 1 - lowest lit row. Subtracting from
    // 1 turns that into a coordinate counted from the top: for a lowest row of 78 in 256, va is
    // 79/256, the glyph's lower edge, and it pairs with y0.
    const float bottom = float(g.baseline_y + g.descent) / fh;
    const float va = 1.0f - bottom;
    const float vb = 1.0f - (bottom + float(g.height) / fh);
    imm_quad2_uv(b, argb, x0, y0, x1, y1, ua, va, ub, vb);
  }
  return px;
}

VANTOR_FMA_TARGET float draw_text_fused(GridFont* font, const char* text, float x, float y, float scale,
                                        uint32_t argb, int32_t halign, int32_t valign) {
  return draw_text(font, text, x, y, scale, argb, halign, valign);
}
float draw_text_plain(GridFont* font, const char* text, float x, float y, float scale, uint32_t argb,
                      int32_t halign, int32_t valign) {
  return draw_text(font, text, x, y, scale, argb, halign, valign);
}

}  // namespace

float grid_font_draw_text(GridFont* font, const char* text, float x, float y, float scale, uint32_t argb,
                          int32_t halign, int32_t valign) {
  // Empty text returns x as given, neither aligned nor snapped to a pixel.
  if (text == nullptr || *text == 0) return x;
  if (fma_fused()) return draw_text_fused(font, text, x, y, scale, argb, halign, valign);
  return draw_text_plain(font, text, x, y, scale, argb, halign, valign);
}

}  // namespace vantor
