/*
 * Turns a glyph sheet into a measured font and brackets the drawing of text with it. A load hands
 * the pixels to the font, measures the glyphs from them and then makes a texture over the same
 * buffer, so the texture must go before the pixels do. Init comes first because the measurement
 * divides the sheet by the grid count set there. Begin binds the texture and opens a quad
 * primitive on the remembered builder, which the text operations fill until end closes it.
 */
#include "render/immediate/grid_font.h"

#include "kiln/gfx/gfx.h"
#include "platform/maths/float_convert.h"
#include "render/api/render_api.h"
#include "render/device/file_helpers.h"
#include "render/device/surfaces.h"
#include "render/immediate/constants.h"

namespace vantor {
namespace ic = immediate_constants;

namespace {

// Only the pixel's first byte, red, decides; green, blue and alpha play no part.
bool lit(const GridFont* f, uint32_t x, uint32_t y) { return f->pixels[(size_t(y) * f->width + x) * 4] != 0; }

bool column_lit(const GridFont* f, uint32_t x, uint32_t y0, uint32_t y1) {
  for (uint32_t y = y0; y <= y1; ++y)
    if (lit(f, x, y)) return true;
  return false;
}

bool row_lit(const GridFont* f, uint32_t y, uint32_t x0, uint32_t x1) {
  for (uint32_t x = x0; x <= x1; ++x)
    if (lit(f, x, y)) return true;
  return false;
}

}  // namespace

// The texture pointer is overwritten without a release, so a loaded font goes through
// grid_font_release first.
void grid_font_init(GridFont* font) {
  *font = GridFont{};
  font->grid = ic::kGridCells;
  font->space_factor = ic::kSpaceFactor;
  font->glyph_gap = ic::kGlyphGap;
}

uint32_t grid_font_load(GridFont* font, ImmediateBuilder* builder) {
  uint32_t width = 0, height = 0, bytes = 0;
  std::unique_ptr<uint8_t[]> pixels;
  if (!png_file_read_rgba(ic::kGridFontFile, &width, &height, &bytes, &pixels)) return 1;
  grid_font_load_pixels(font, builder, width, height, std::move(pixels));
  return 0;
}

void grid_font_load_pixels(GridFont* font, ImmediateBuilder* builder, uint32_t width, uint32_t height,
                           std::unique_ptr<uint8_t[]> pixels) {
  // An earlier texture points at the pixels replaced here: it goes first.
  if (font->texture != nullptr) texture_release(&font->texture);
  font->width = width;
  font->height = height;
  font->bytes_per_pixel = 4;
  // The parameter is empty after this move, so the measurement and the texture both read the
  // buffer through the font.
  font->pixels = std::move(pixels);
  grid_font_build_glyphs(font);
  // The sheet's bytes are R, G, B, A: the creation turns them into the
  // format's texel order. The texture keeps pointing at the pixels, which
  // the font keeps, so it can be made again from them.
  TextureDesc d;
  texture_desc_init(&d);
  d.width = {nullptr, float(width)};
  d.height = {nullptr, float(height)};
  d.format = uint32_t(ic::kGridFontFormat);
  d.source_pixel_bytes = 4;
  d.initial_data = font->pixels.get();
  font->texture = texture_create(d);
  font->builder = builder;
}

void grid_font_build_glyphs(GridFont* font) {
  const uint32_t grid = font->grid;
  if (grid == 0) return;
  // The division drops a remainder: 260 pixels over 16 cells give cells 16 wide and leave the last
  // 4 columns unmeasured.
  font->cell_width = font->width / grid;
  font->cell_height = font->height / grid;
  const uint32_t cw = font->cell_width, ch = font->cell_height;
  if (cw == 0 || ch == 0 || font->pixels == nullptr) return;
  const int32_t b = float_to_int32_saturating(float(ch) * ic::kBaselineFactor);
  for (uint32_t c = 0; c < 256; ++c) {
    const uint32_t x0 = (c % grid) * cw, y0 = (c / grid) * ch;
    const uint32_t x1 = x0 + cw - 1, y1 = y0 + ch - 1;
    uint32_t xl = x0;
    while (xl <= x1 && !column_lit(font, xl, y0, y1)) ++xl;
    if (xl > x1) continue;  // an empty cell keeps its record
    // This scan and the two after it need no bound: the column just found holds a lit pixel, which
    // stops them inside the cell.
    uint32_t yt = y0;
    while (!row_lit(font, yt, xl, x1)) ++yt;
    uint32_t xr = x1;
    while (!column_lit(font, xr, yt, y1)) --xr;
    uint32_t yb = y1;
    while (!row_lit(font, yb, xl, xr)) --yb;
    GlyphRecord& g = font->glyphs[c];
    g.cell_x = int32_t(x0);
    // Rows are turned to count upward. With a sheet 256 high, y0 = 64 and b = 12, the baseline is
    // 256 - 1 - 64 - 12 = 179; a lowest lit row of 78 gives a descent of 64 + 12 - 78 = -2.
    g.baseline_y = int32_t(font->height) - 1 - int32_t(y0) - b;
    g.left = int32_t(xl - x0);
    g.descent = int32_t(y0) + b - int32_t(yb);
    g.width = int32_t(xr - xl + 1);
    g.height = int32_t(yb - yt + 1);
  }
}

bool grid_font_begin(GridFont* font) {
  if (font->texture == nullptr) return false;
  render_set_texture(0, font->texture);
  render_set_filter_mode(0, ic::kGridFontFilterMode);
  kiln::gfx::d3d_set_sampler_mip_filter(0, 0);
  // A refusal here leaves the sheet and its sampler states set, since they were applied first.
  if (font->builder == nullptr || !imm_begin_quads(font->builder)) return false;
  font->active = 1;
  return true;
}

void grid_font_end(GridFont* font) {
  if (font->builder != nullptr) imm_end(font->builder);
  font->active = 0;
}

uint8_t grid_font_is_active(const GridFont* font) { return font->active; }

// The glyph records and sheet size stay, so text can still be measured afterwards.
void grid_font_release(GridFont* font) {
  if (font->texture != nullptr) texture_release(&font->texture);
  font->texture = nullptr;
  font->pixels.reset();
  font->builder = nullptr;
}

}  // namespace vantor
