// The render device layer's grid font: one PNG sheet of 256 glyphs in a
// 16 x 16 grid of equal cells (code c in column c % 16 of row c / 16).
// Loading reads the sheet, measures every glyph (the tight box of its lit
// pixels, placed against a baseline), makes a texture of the sheet and
// remembers the immediate builder the font draws into. Between begin and
// end the text operations emit one textured quad per glyph. Not the widget
// toolkit's bitmap font (ui/text/bitmap_font.h).
#pragma once

#include <cstdint>
#include <memory>

#include "render/immediate/imm_builder.h"

namespace vantor {

struct Texture;

// In pixels: the cell's left column, the baseline row counted up from the
// sheet's bottom row, and the glyph box against them (descent is negative
// for a glyph that reaches below the baseline).
struct GlyphRecord {
  int32_t cell_x = 0;
  int32_t baseline_y = 0;
  int32_t left = 0;
  int32_t descent = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct GridFont {
  ImmediateBuilder* builder = nullptr;
  uint8_t active = 0;
  uint32_t bytes_per_pixel = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  std::unique_ptr<uint8_t[]> pixels;  // R, G, B, A rows top to bottom
  uint32_t cell_width = 0;
  uint32_t cell_height = 0;
  uint32_t grid = 0;
  float space_factor = 0.0f;
  float glyph_gap = 0.0f;
  GlyphRecord glyphs[256];
  Texture* texture = nullptr;
};

void grid_font_init(GridFont* font);
// 0 when the sheet (kGridFontFile, through the data-file search) was read
// and measured and its texture made; 1 when the sheet could not be read,
// leaving the font as it was. A font is released before it is loaded again.
uint32_t grid_font_load(GridFont* font, ImmediateBuilder* builder);
// The load's part after the read: the sheet's R, G, B, A pixels (rows top
// to bottom) measured and made into the texture.
void grid_font_load_pixels(GridFont* font, ImmediateBuilder* builder, uint32_t width, uint32_t height,
                           std::unique_ptr<uint8_t[]> pixels);
// The glyph records from the sheet's pixels (part of the load).
void grid_font_build_glyphs(GridFont* font);
// Binds the sheet to sampler 0 (clamped, point filtering) and begins a quad
// primitive; false without a texture or while the builder has one open.
bool grid_font_begin(GridFont* font);
void grid_font_end(GridFont* font);
uint8_t grid_font_is_active(const GridFont* font);
// The texture and the pixels released, the builder forgotten.
void grid_font_release(GridFont* font);

// Text: zero-terminated bytes, each selecting a glyph record, in the
// builder's screen space (y up). Horizontal alignment 16 centres on x, 4
// ends at x; vertical 16 centres on y, 1 moves the line down by its height.
float grid_font_text_width(const GridFont* font, const char* text, float scale);
float grid_font_line_height(const GridFont* font, float scale);
// A solid rectangle (the sheet's corner texel, which is lit); returns its
// right edge.
float grid_font_fill_rect(GridFont* font, float x, float y, float w, float h, uint32_t argb, int32_t halign,
                          int32_t valign);
// Returns the pen position after the last glyph.
float grid_font_draw_text(GridFont* font, const char* text, float x, float y, float scale, uint32_t argb,
                          int32_t halign, int32_t valign);

}  // namespace vantor
