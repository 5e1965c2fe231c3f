// The grid font: glyph measuring from small sheets (tight boxes against the
// baseline), the load from the data files with its texture, begin and end,
// and the text operations' measures and quads.
#include <gtest/gtest.h>

#include <string_view>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/maths/fma_paths.h"
#include "render/immediate/constants.h"
#include "render/immediate/grid_font.h"
#include "render/immediate/imm_builder.h"
#include "tools/sample_ui.h"
#include "../api_fixture.h"
#include "../image_fixtures.h"

namespace vantor {
namespace {

namespace ic = immediate_constants;

// A font over a sheet of w x h pixels, all dark, with the given pixels lit
// (red 255) or set to a colour without red.
struct Sheet {
  // The trailing () zeroes the buffer, so a new sheet has no lit pixel. Cell sizes are left for
  // grid_font_build_glyphs to derive from width and height.
  Sheet(uint32_t w, uint32_t h) {
    grid_font_init(&font);
    font.width = w;
    font.height = h;
    font.bytes_per_pixel = 4;
    font.pixels.reset(new uint8_t[size_t(w) * h * 4]());
  }
  // There is no range check, so x and y must lie inside the sheet. Blue and alpha are written as
  // 255 even when r is 0, which lets a caller make a visible pixel that must still count as unlit.
  void set(uint32_t x, uint32_t y, uint8_t r = 255, uint8_t g = 255) {
    uint8_t* p = &font.pixels[(size_t(y) * font.width + x) * 4];
    p[0] = r, p[1] = g, p[2] = 255, p[3] = 255;
  }
  GridFont font;
};

// b: the baseline offset inside a cell of height ch.
int32_t baseline(uint32_t ch) { return int32_t(float(ch) * ic::kBaselineFactor); }

TEST(GridFontTest, GlyphsAreMeasuredAsTheTightBoxOfTheirLitPixels) {
  Sheet s(256, 256);  // cells of 16 x 16
  // The expected records are written in terms of b, so they follow a change of the baseline
  // factor.
  const int32_t b = baseline(16);
  // Code 0: one pixel at the cell's top-left corner.
  s.set(0, 0);
  // Code 17 (column 1, row 1): a box from (3, 2) to (9, 15) of its cell, with
  // a hole, its lower rows below the baseline.
  for (uint32_t y = 2; y <= 15; ++y)
    for (uint32_t x = 3; x <= 9; ++x)
      if (!(x == 5 && y == 7)) s.set(16 + x, 16 + y);
  // Code 2: only green and blue, no red: empty.
  s.set(32 + 4, 4, 0, 255);
  // Code 255: the last cell's bottom-right pixel.
  s.set(255, 255);
  s.font.glyphs[2].width = 77;  // an empty cell keeps its record
  grid_font_build_glyphs(&s.font);
  EXPECT_EQ(s.font.cell_width, 16u);
  EXPECT_EQ(s.font.cell_height, 16u);
  // A record lists cell_x, baseline_y, left, descent, width and height. For code 17 the cell
  // starts at (16, 16), so baseline_y is 255 - 16 - b, counted up from the bottom row of the
  // sheet. Columns 3 to 9 give left 3 and width 7, and rows 2 to 15 give height 14. Descent is b
  // minus the lowest lit row, b - 15, and is negative when the box reaches below the baseline.
  struct Case {
    int code;
    GlyphRecord want;
  } cases[] = {
      {0, {0, 255 - b, 0, b, 1, 1}},
      {17, {16, 255 - 16 - b, 3, b - 15, 7, 14}},
      {2, {0, 0, 0, 0, 77, 0}},
      {255, {240, 255 - 240 - b, 15, b - 15, 1, 1}},
      {1, {}},
  };
  for (const Case& c : cases) {
    const GlyphRecord& g = s.font.glyphs[c.code];
    EXPECT_EQ(g.cell_x, c.want.cell_x) << c.code;
    EXPECT_EQ(g.baseline_y, c.want.baseline_y) << c.code;
    EXPECT_EQ(g.left, c.want.left) << c.code;
    EXPECT_EQ(g.descent, c.want.descent) << c.code;
    EXPECT_EQ(g.width, c.want.width) << c.code;
    EXPECT_EQ(g.height, c.want.height) << c.code;
  }
}

TEST(GridFontTest, SheetsTooSmallOrOfOddSizesLeaveCellsOut) {
  // Narrower than the grid: cell width 0, nothing is measured.
  Sheet narrow(15, 64);
  // This pixel would be lit in any measured cell. As 15 / 16 is 0 in whole numbers, the preset
  // height 5 must survive the build.
  narrow.set(0, 0);
  narrow.font.glyphs[0].height = 5;
  grid_font_build_glyphs(&narrow.font);
  EXPECT_EQ(narrow.font.cell_width, 0u);
  EXPECT_EQ(narrow.font.glyphs[0].height, 5);
  // 40 x 40: cells of 2 x 2; the eight columns and rows past 32 are in none.
  Sheet odd(40, 40);
  // 40 / 16 gives cells of 2, so the grid covers 0 to 31. The pixels at (35, 1) and (1, 35) fall
  // outside it, while (31, 31) is column 15, row 15, which is code 255, at offset 1 in its cell.
  odd.set(35, 1);
  odd.set(1, 35);
  odd.set(31, 31);
  grid_font_build_glyphs(&odd.font);
  EXPECT_EQ(odd.font.cell_width, 2u);
  int measured = 0;
  // Counting over the whole table shows that the two outside pixels did not spill into some other
  // glyph.
  for (const GlyphRecord& g : odd.font.glyphs) measured += g.width != 0 ? 1 : 0;
  EXPECT_EQ(measured, 1);
  EXPECT_EQ(odd.font.glyphs[255].width, 1);
  EXPECT_EQ(odd.font.glyphs[255].left, 1);
}

TEST(GridFontTest, TheSampleSheetsGlyphsStandOnTheBaseline) {
  Sheet s(tools::kGridSheetSide, tools::kGridSheetSide);
  const std::vector<uint8_t> rgba = tools::grid_font_sheet_rgba();
  // The copy takes its length from the source, so the sample sheet must be exactly kGridSheetSide
  // squared times 4 bytes, the size Sheet allocated.
  std::memcpy(s.font.pixels.get(), rgba.data(), rgba.size());
  grid_font_build_glyphs(&s.font);
  const GlyphRecord& a = s.font.glyphs['A'];
  EXPECT_EQ(a.left, 2);
  EXPECT_EQ(a.width, 10);
  EXPECT_EQ(a.height, 14);
  EXPECT_EQ(a.descent, 0);
  EXPECT_EQ(s.font.glyphs['.'].descent, 0);
  // The letters with tails reach below the line; the "g" is no "9".
  for (char c : std::string_view("gjpqy")) EXPECT_LT(s.font.glyphs[uint8_t(c)].descent, 0) << c;
  // The cast to uint8_t keeps the index non-negative where char is signed.
  for (char c : std::string_view("ao9")) EXPECT_EQ(s.font.glyphs[uint8_t(c)].descent, 0) << c;
  EXPECT_EQ(s.font.glyphs[' '].width, 0);
  EXPECT_EQ(s.font.glyphs[0].width, 16);  // the solid cell of the rectangles
  EXPECT_EQ(s.font.glyphs[0].height, 16);
  // The terms run in text order: A, gap 2, A, space 12, gap 2, A. No gap follows the last glyph,
  // and the glyphs' left offsets do not add to the width.
  EXPECT_EQ(grid_font_text_width(&s.font, "AA A", 1.0f), 10 + 2 + 10 + 12 + 2 + 10);
}

// The text cases' font: 256 x 128, cells 5 x 16, space 5, no gap; glyph A
// and B as below.
struct TextFont {
  // The metrics are set by hand, with no sheet or texture behind them. The font keeps a pointer to
  // the builder in the same object, so a TextFont has to stay where it was built. The quad
  // primitive is opened here so that the text calls can append vertices at once.
  TextFont() {
    imm_builder_construct(&builder);
    builder.vertex_memory.reset(new uint8_t[builder.vertex_capacity]);
    grid_font_init(&font);
    font.builder = &builder;
    font.width = 256, font.height = 128, font.cell_width = 5, font.cell_height = 16;
    font.space_factor = 1.0f, font.glyph_gap = 0.0f;
    font.glyphs['A'] = {10, 20, 1, 2, 8, 12};
    font.glyphs['B'] = {30, 40, 3, 4, 6, 10};
    imm_begin_quads(&builder);
  }
  // This must match the byte layout the builder writes for a vertex, because vertices() copies the
  // raw memory straight into it.
  struct Vertex {
    float x, y;
    uint32_t colour;
    float u, v;
  };
  std::vector<Vertex> vertices() const {
    std::vector<Vertex> out(builder.vertex_count);
    if (!out.empty()) std::memcpy(out.data(), builder.vertex_memory.get(), out.size() * sizeof(Vertex));
    return out;
  }
  ImmediateBuilder builder;
  GridFont font;
};

TEST(GridFontTest, TextWidthAndLineHeight) {
  TextFont t;
  // Even with gap 0, one unscaled pixel separates two glyphs. "AB A" at scale 1 is 8 + 1 + 6 + 1 +
  // 5 + 8 = 29, and at scale 2 it is 16 + 1 + 12 + 1 + 10 + 16 = 56. The literal "A\x01" "A" is
  // split because a hex escape takes every hex digit after it, so "\x01A" would be a single
  // character.
  struct Case {
    const char* text;
    float scale, space_factor, gap, width;
  } cases[] = {
      {"AB A", 1.0f, 1.0f, 0.0f, 29.0f}, {"AB A", 2.0f, 1.0f, 0.0f, 56.0f}, {"AB", 1.5f, 1.0f, 0.0f, 22.0f},
      {"A A", 1.3f, 0.7f, 2.6f, 27.0f},  {"", 1.0f, 1.0f, 0.0f, 0.0f},      {"  ", 1.0f, 1.0f, 0.0f, 10.0f},
      {"A\x01" "A", 1.0f, 1.0f, 0.0f, 17.0f},
  };
  for (const Case& c : cases) {
    t.font.space_factor = c.space_factor;
    t.font.glyph_gap = c.gap;
    EXPECT_EQ(grid_font_text_width(&t.font, c.text, c.scale), c.width) << c.text << " at " << c.scale;
  }
  EXPECT_EQ(grid_font_line_height(&t.font, 1.5f), 24.0f);
}

TEST(GridFontTest, TextIsDrawnAsOneSnappedQuadPerVisibleGlyph) {
  struct Quad {
    float x0, y0, x1, y1;
  };
  // The pen is the x the call returns, the place where following text would start. It leaves out
  // the last glyph's left offset, so it can lie short of the last quad's right edge.
  struct Case {
    const char* name;
    const char* text;
    float x, y, scale;
    int32_t halign, valign;
    float space_factor, gap;
    std::vector<Quad> quads;
    float pen;
  };
  // In the first case the start is cut to (100, 50). A has left 1, descent 2 and size 8 x 12,
  // giving 101 to 109 and 52 to 64. The pen moves to 100 + 8 + 1 = 109, and B with left 3 starts
  // at 112. For the centred case the width is 15, so x becomes 92.5, cut to 92, and y becomes 50 -
  // 8 = 42. Empty text returns x unsnapped, hence 3.5.
  const Case cases[] = {
      {"scale 1", "AB A", 100.7f, 50.3f, 1.0f, 0, 0, 1.0f, 0.0f,
       {{101, 52, 109, 64}, {112, 54, 118, 64}, {122, 52, 130, 64}}, 129.0f},
      {"scale 1.5", "AB", 100.0f, 50.0f, 1.5f, 0, 0, 1.0f, 0.0f, {{101, 53, 113, 71}, {117, 56, 126, 71}}, 122.0f},
      {"scale 1.3, a gap and a narrow space", "A A", 10.0f, 0.0f, 1.3f, 0, 0, 0.7f, 2.6f,
       {{11, 2, 21, 17}, {28, 2, 38, 17}}, 37.0f},
      {"a negative start snaps toward zero", "A", -10.7f, -20.3f, 1.0f, 0, 0, 1.0f, 0.0f, {{-9, -18, -1, -6}},
       -2.0f},
      {"centred", "AB", 100.0f, 50.0f, 1.0f, 16, 16, 1.0f, 0.0f, {{93, 44, 101, 56}, {104, 46, 110, 56}}, 107.0f},
      {"ending at x, one line down", "AB", 100.0f, 50.0f, 1.0f, 4, 1, 1.0f, 0.0f, {{86, 36, 94, 48}, {97, 38, 103, 48}},
       100.0f},
      {"other codes align nothing", "AB", 100.0f, 50.0f, 1.0f, 1, 4, 1.0f, 0.0f,
       {{101, 52, 109, 64}, {112, 54, 118, 64}}, 115.0f},
      {"an invisible glyph is skipped", "A\x01" "A", 0.0f, 0.0f, 1.0f, 0, 0, 1.0f, 0.0f,
       {{1, 2, 9, 14}, {10, 2, 18, 14}}, 17.0f},
      {"two spaces", "  ", 3.0f, 0.0f, 1.0f, 0, 0, 1.0f, 0.0f, {}, 13.0f},
      {"empty", "", 3.5f, 0.0f, 1.0f, 16, 16, 1.0f, 0.0f, {}, 3.5f},
  };
  for (const Case& c : cases) {
    // A new font per case keeps earlier quads out of the vertex count.
    TextFont t;
    t.font.space_factor = c.space_factor;
    t.font.glyph_gap = c.gap;
    EXPECT_EQ(grid_font_draw_text(&t.font, c.text, c.x, c.y, c.scale, 0xFF112233, c.halign, c.valign), c.pen)
        << c.name;
    const auto v = t.vertices();
    ASSERT_EQ(v.size(), 4 * c.quads.size()) << c.name;
    for (size_t q = 0; q < c.quads.size(); ++q) {
      const Quad& w = c.quads[q];
      // Corners go round the quad from (x0, y0) along x first, which is the order the texture
      // coordinates are checked in below.
      const float want[4][2] = {{w.x0, w.y0}, {w.x1, w.y0}, {w.x1, w.y1}, {w.x0, w.y1}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v[4 * q + k].x, want[k][0]) << c.name << " quad " << q << " corner " << k;
        EXPECT_EQ(v[4 * q + k].y, want[k][1]) << c.name << " quad " << q << " corner " << k;
        EXPECT_EQ(v[4 * q + k].colour, 0xFF112233u) << c.name;
      }
    }
  }
}

TEST(GridFontTest, GlyphTextureCoordinatesAndNegativeOffsets) {
  TextFont t;
  grid_font_draw_text(&t.font, "A", 100.0f, 50.0f, 1.0f, 0xFFFFFFFF, 0, 0);
  auto v = t.vertices();
  ASSERT_EQ(v.size(), 4u);
  // u runs from cell_x + left = 11 to 11 + 8 = 19. v is measured from the other end of the sheet:
  // the y0 edge is 128 - 20 - 2 = 106, and the y1 edge is 12 less, 94. So v falls as y grows.
  EXPECT_FLOAT_EQ(v[0].u, 11.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[1].u, 19.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[0].v, 106.0f / 128.0f);
  EXPECT_FLOAT_EQ(v[2].v, 94.0f / 128.0f);
  EXPECT_EQ(v[3].u, v[0].u);
  EXPECT_EQ(v[3].v, v[2].v);

  TextFont n;
  // Scaled offsets round down, unlike the start position, which is cut toward zero. -1 * 1.5 =
  // -1.5 becomes -2, so x is 98, and -3 * 1.5 = -4.5 becomes -5, so y is 45. Cutting toward zero
  // would give 99 and 46.
  n.font.glyphs['A'].left = -1;
  n.font.glyphs['A'].descent = -3;
  grid_font_draw_text(&n.font, "A", 100.0f, 50.0f, 1.5f, 0xFFFFFFFF, 0, 0);
  v = n.vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].x, 98.0f);
  EXPECT_EQ(v[0].y, 45.0f);

  // A byte above 127 selects its own record.
  TextFont high;
  high.font.glyphs[200] = {0, 0, 0, 0, 4, 4};
  // "\xC8" is code 200. Read as a signed char it would be negative, so the lookup has to go
  // through an unsigned byte.
  EXPECT_EQ(grid_font_draw_text(&high.font, "\xC8", 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0, 0), 4.0f);
  EXPECT_EQ(high.vertices().size(), 4u);
}

TEST(GridFontTest, TheFusedPathDrawsTheSameBitsAsThePlainOne) {
  // Seeded glyph records, starts, scales, gaps and alignments on both paths.
  std::mt19937 rng(94);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const int32_t aligns[] = {0, ic::kAlignCentre, ic::kAlignEnd, ic::kAlignDown, 1};
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    // The seed is drawn once per round and reused for both passes, so each path gets identical
    // glyph records.
    const uint32_t seed = uint32_t(rng());
    std::string text;
    const int n = 1 + int(rng() % 20);
    // Two of the six characters are spaces and one is the invisible code 1, so skipped glyphs and
    // runs of spaces come up often.
    for (int k = 0; k < n; ++k) text.push_back("ABC  \x01"[rng() % 6]);
    const float x = 400.0f * unit(rng) - 200.0f, y = 400.0f * unit(rng) - 200.0f;
    const float scale = 0.2f + 3.0f * unit(rng);
    const int32_t halign = aligns[rng() % 5], valign = aligns[rng() % 5];
    std::vector<uint8_t> bytes[2];
    float pens[2];
    for (uint8_t fused : {uint8_t(0), uint8_t(1)}) {
      std::mt19937 glyphs(seed);
      TextFont t;
      t.font.space_factor = 0.3f + unit(glyphs);
      t.font.glyph_gap = 3.0f * unit(glyphs);
      // Left and descent range from -4 to 4, so the rounding of negative offsets is covered too.
      // The values in the braces are evaluated left to right, which keeps the draws in the same
      // order on both passes.
      for (char c : {'A', 'B', 'C'})
        t.font.glyphs[uint8_t(c)] = {int32_t(glyphs() % 200), int32_t(glyphs() % 100), int32_t(glyphs() % 9) - 4,
                                     int32_t(glyphs() % 9) - 4, 1 + int32_t(glyphs() % 12), 1 + int32_t(glyphs() % 16)};
      fma_paths_allowed = fused;
      pens[fused] = grid_font_draw_text(&t.font, text.c_str(), x, y, scale, 0xFF102030, halign, valign);
      // The switch is global, so it is put back right after the draw; otherwise later tests would
      // run with the plain path.
      fma_paths_allowed = 1;
      bytes[fused].assign(t.builder.vertex_memory.get(), t.builder.vertex_memory.get() + t.builder.vertex_bytes);
    }
    // Comparing bit patterns is stricter than comparing floats, which would accept 0 and -0 as
    // equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(pens[0]), std::bit_cast<uint32_t>(pens[1])) << text;
    EXPECT_EQ(bytes[0], bytes[1]) << text;
  }
}

TEST(GridFontTest, TheFilledRectangleUsesTheCornerTexel) {
  struct Case {
    int32_t halign, valign;
    float x, y;
  } cases[] = {{16, 16, -5, 0}, {4, 1, -20, -20}, {0, 0, 10, 20}};
  // The rectangle is 30 x 40 at (10, 20). Centring moves it by half its size to (-5, 0), and codes
  // 4 and 1 move it by its full size to (-20, -20). The result is the right edge, x + 30.
  for (const Case& c : cases) {
    TextFont t;
    EXPECT_EQ(grid_font_fill_rect(&t.font, 10, 20, 30, 40, 0x80FFFFFF, c.halign, c.valign), c.x + 30);
    const auto v = t.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The texture coordinates span one texel at the sheet's origin, 1/256 by 1/128, whatever the
    // size of the rectangle.
    const float want[4][4] = {{c.x, c.y, 0, 0},
                              {c.x + 30, c.y, 1.0f / 256, 0},
                              {c.x + 30, c.y + 40, 1.0f / 256, 1.0f / 128},
                              {c.x, c.y + 40, 0, 1.0f / 128}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(v[k].x, want[k][0]) << c.halign << " " << k;
      EXPECT_EQ(v[k].y, want[k][1]) << c.halign << " " << k;
      EXPECT_EQ(v[k].u, want[k][2]) << k;
      EXPECT_EQ(v[k].v, want[k][3]) << k;
      EXPECT_EQ(v[k].colour, 0x80FFFFFFu);
    }
  }
}

// Loading creates a texture and so needs a device; the tests above fill in the font's fields by
// hand.
class GridFontDeviceTest : public ApiTest {};

TEST_F(GridFontDeviceTest, TheSheetLoadsIntoATextureAndBeginsAQuadPrimitive) {
  test::SearchRoot root;
  std::vector<uint8_t> rgba(size_t(64) * 64 * 4, 0);
  // The rows written are 17 to 19 and the columns 5 and 6, inside the cell that starts at (4, 16).
  // That makes a box 2 wide and 3 high. Red alone is set and alpha stays 0, so the measuring must
  // not depend on alpha.
  for (uint32_t y = 5; y < 8; ++y)  // code 'A' (65: column 1, row 4) of 4 x 4 cells
    for (uint32_t x = 5; x < 7; ++x) rgba[((16 + y - 4) * 64 + x) * 4] = 255;
  root.put(ic::kGridFontFile, test::png_rgba(64, 64, rgba));

  ImmediateBuilder builder;
  imm_builder_construct(&builder);
  GridFont font;
  grid_font_init(&font);
  EXPECT_FALSE(grid_font_begin(&font));  // no texture yet
  grid_font_release(&font);              // nothing loaded: nothing changes
  EXPECT_EQ(font.grid, 16u);
  ASSERT_EQ(grid_font_load(&font, &builder), 0u);
  EXPECT_EQ(font.width, 64u);
  EXPECT_EQ(font.bytes_per_pixel, 4u);
  EXPECT_EQ(font.cell_height, 4u);
  EXPECT_EQ(font.glyphs['A'].width, 2);
  EXPECT_EQ(font.glyphs['A'].height, 3);
  ASSERT_NE(font.texture, nullptr);
  EXPECT_EQ(font.builder, &builder);

  EXPECT_TRUE(grid_font_begin(&font));
  EXPECT_EQ(grid_font_is_active(&font), 1);
  EXPECT_EQ(builder.primitive_type, ic::kQuads);
  // Beginning the font also binds its texture to sampler 0, so the quads that follow sample the
  // sheet.
  EXPECT_EQ(dev().state().samplers[0].texture, font.texture->device_texture);
  // Inside a primitive a second begin fails and leaves the font active.
  EXPECT_FALSE(grid_font_begin(&font));
  EXPECT_EQ(grid_font_is_active(&font), 1);
  grid_font_end(&font);
  EXPECT_EQ(grid_font_is_active(&font), 0);
  EXPECT_EQ(builder.in_primitive, 0);

  grid_font_release(&font);
  EXPECT_EQ(font.texture, nullptr);
  EXPECT_EQ(font.pixels, nullptr);
  EXPECT_EQ(font.builder, nullptr);
  EXPECT_EQ(font.glyphs['A'].width, 2);  // the records stay

  // A sheet that cannot be read leaves the font as it was.
  root.put(ic::kGridFontFile, {1, 2, 3});
  // The 5 is a marker: a failed load returns 1 and must not have touched the width or created a
  // texture.
  font.width = 5;
  EXPECT_EQ(grid_font_load(&font, &builder), 1u);
  EXPECT_EQ(font.width, 5u);
  EXPECT_EQ(font.texture, nullptr);
}

}  // namespace
}  // namespace vantor
