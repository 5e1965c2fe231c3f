// Bitmap text layout on the fixture font, into the recorder: lines, cuts,
// ellipses, alignment, tabs, snapping, measured bounds and the quads.
#include "core/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "core/text/text_constants.h"
#include "platform/maths/fma_paths.h"
#include "support/fixture_fonts.h"
#include "support/text_drawing_recorder.h"

namespace vantor {
namespace {

using test::FixtureFont;
using test::RecordedQuad;
using test::TextDrawingRecorder;

// The layout as first written, kept to check the quicker one against: every
// line copied out of the text's glyphs, every glyph emitted on its own.
void plain_line_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                     const std::vector<Glyph*>& glyphs, float line_width) {
  // Alignment moves only this local pen: the context's pen stays at the start of the line, because
  // the step to the next line is taken from it.
  const float offset = text_line_align_offset(context, line_width);
  TextPoint pen{context->pen_x + offset, context->pen_y};
  const float scale = context->scale;
  for (const Glyph* g : glyphs) {
    text_glyph_emit(context, render_state, params, g, &pen, &context->colour, scale);
    // The fixed advance is multiplied by the scale here and again in the fma below, so a tab moves
    // by the scale squared: 6 at scale 2 gives 24. An ordinary glyph is scaled once. The fma calls
    // round once per step, and the comparisons are exact, so splitting them into a multiply and an
    // add could change the last bit.
    const float advance = (g->flags & kGlyphFixed) ? context->fixed_advance * scale : g->advance;
    pen.x = std::fma(advance, scale, pen.x);
    pen.x = std::fma(context->spacing, scale, pen.x);
  }
}

// Sums the line's width first, because right and centred alignment need it before the first glyph
// is placed. With a measure array nothing is emitted: only the widest line so far is kept in
// measure[0]. Each glyph counts here with its own advance, also the fixed ones.
void plain_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                const std::vector<Glyph*>& line, float* measure) {
  float width = 0.0f;
  for (const Glyph* g : line) {
    width = std::fma(g->advance, context->scale, width);
    width = std::fma(params->font_word1, context->scale, width);
  }
  if (measure == nullptr)
    plain_line_emit(context, render_state, params, line, width);
  else
    measure[0] = std::max(measure[0], width);
}

// Greedy line breaking over the whole glyph list. measure_mode selects growing the context's
// bounds, while a non-null measure collects the widest line and the height of the line steps. The
// two are independent, and the comparison test runs all four combinations.
void plain_layout(TextRenderContext* context, const void* render_state, const TextParams* params, float* measure,
                  uint8_t measure_mode) {
  context->measure = measure_mode;
  // The box starts inside out, minimum large and maximum just as far negative, so the first point
  // added replaces both corners. A text that adds no point leaves these values in place.
  if (measure_mode)
    context->bounds = {{kTextBoundsLarge, kTextBoundsLarge}, {-kTextBoundsLarge, -kTextBoundsLarge}};
  if (params->string == nullptr) {
    context->bounds = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    return;
  }
  context->transform = params->matrix;
  context->layout_word = params->layout_word;
  context->alignment = uint32_t(params->halign);
  context->scale = params->font_word0;
  context->fixed_advance = params->fixed_advance;
  vec4_copy(&context->colour, &params->colour);
  context->spacing = params->font_word1;
  const TextPoint start{params->offset_x, params->offset_y};
  text_snap_position(context, &start);

  std::vector<Glyph*> items, line;
  font_stack_current_layout(context->font_stack, &items, params->string, params->markup, params->char_limit);
  // The switch is looked at only after the glyphs were fetched, so a stopped layout has still
  // asked the font for them and has still moved the context's pen.
  if (text_layout_switch != 0) return;

  const float scale = context->scale;
  const float tracking = params->font_word1;
  const float wrap = params->line_width;
  const float spacing = params->font_word5;
  const float line_height = spacing > 0.0f ? spacing * scale : 0.0f;
  const size_t n = items.size();
  int32_t lines = 1;
  size_t s = 0;  // line start
  size_t b = 0;  // last break opportunity
  float w = 0.0f;
  // Example with 'A' 10 wide, ' ' 4 and a wrap of 30, for "A   AAAA": the width reaches 32 at item
  // 4, so the line ends at the last space, item 3, and "A  " is emitted. The scan goes on at item
  // 4 and reaches 30 at item 6. The last space now lies before the line's first letter, so the
  // word is cut there: "AA", then "AA".
  for (size_t i = 0; i < n; ++i) {
    const Glyph* item = items[i];
    w = std::fma(item->advance, scale, w);
    w = std::fma(tracking, scale, w);
    if (i + 1 == n) {
      while (s < n && (items[s]->flags & kGlyphWhite)) ++s;
      if (s < n) {
        line.assign(items.begin() + std::ptrdiff_t(s), items.begin() + std::ptrdiff_t(i) + 1);
        plain_emit(context, render_state, params, line, measure);
      }
      break;
    }
    const bool line_break = (item->flags & kGlyphLineBreak) != 0;
    // Reaching the wrap width exactly already breaks the line, as the comparison includes
    // equality.
    if (!line_break && !(wrap <= w)) {
      if (item->flags & kGlyphBreak) b = i;
      // The fixed gap is added after this item has passed the wrap test, so it cannot push the tab
      // itself over the edge, only the items after it.
      if (item->flags & kGlyphFixed) {
        w = std::fma(params->fixed_advance, scale, w);
        w = std::fma(tracking, scale, w);
      }
      continue;
    }
    // Break the line at item i.
    while (s < n && (items[s]->flags & kGlyphWhite)) ++s;
    if (s >= n) {
      ++lines;  // the text ends with an empty line
      break;
    }
    // b is not cleared when a line ends. A break opportunity from an earlier line is recognised by
    // not lying past s, and the branches below then cut at i instead.
    size_t end = line_break ? i : b;
    if (s < end) {
      line.assign(items.begin() + std::ptrdiff_t(s), items.begin() + std::ptrdiff_t(end));
    } else if (s < i) {
      end = i;  // a word wider than the line is cut before the item that overflowed
      line.assign(items.begin() + std::ptrdiff_t(s), items.begin() + std::ptrdiff_t(i));
    } else {
      // Only white items lie before the break, so an empty line is emitted and still takes its
      // height. In "\n\nA" the skip above runs s ahead to the 'A' at both newlines, s is set back
      // to the newline each time, and the 'A' lands on the third line.
      end = i;
      line.clear();
    }
    // Only an overflow brings the ellipsis and ends the layout; a newline inside the wrap width
    // goes on to the next line even with truncate set. The dots are not tested against the wrap:
    // "AAAA" at 25 becomes "AA...", which is 29 wide.
    const bool cut = params->truncate != 0 && wrap <= w;
    if (cut) {
      std::vector<Glyph*> ellipsis;
      font_stack_current_layout(context->font_stack, &ellipsis, kTextEllipsis, 0, -1);
      const size_t k = std::min(ellipsis.size(), size_t(kTextEllipsisItems));
      line.insert(line.end(), ellipsis.begin(), ellipsis.begin() + std::ptrdiff_t(k));
    }
    plain_emit(context, render_state, params, line, measure);
    if (cut) break;
    line.clear();
    // The next line starts from the already snapped pen and is snapped again, so rounding carries
    // from line to line when the line height is not whole.
    const TextPoint next{context->pen_x, context->pen_y + line_height};
    text_snap_position(context, &next);
    // The height grows by one step per break, not per line: three lines of 16 give 32.
    if (measure) measure[1] = measure[1] + line_height;
    ++lines;
    // The next line starts on the item it broke at. If that is a space or a newline, the white
    // skip drops it later; if it is the letter that overflowed, it is drawn first on the new line,
    // though its width is not in the new sum because the scan resumes one item further on.
    s = end;
    i = end;  // the scan goes on after end
    w = 0.0f;
  }
  text_bounds_set_lines(context, spacing, line_height, lines);
}

// Gives each test a name stack whose current font is the fixture font, a context that points at
// that stack, and a request with a wide line, a line height of 16 and three colours that differ,
// so a quad drawn with the wrong one shows. The tests change the request and read the result back
// from a recorder they create themselves.
class TextLayout : public testing::Test {
 protected:
  void SetUp() override {
    // The maker has to be in place before the font is registered. The cast below relies on it: the
    // table entry is a FixtureFont only because this maker built it.
    font_maker_set(&test::fixture_font_make);
    FontDefinition d;
    d.name = "fixture";
    d.path = "fixture.fnt";
    font_register(&stack, &d);
    font = static_cast<FixtureFont*>(stack.table[string_hash31("fixture")]);
    const char* name = "fixture";
    name_stack_push(&stack, &name);
    text_context_create(&context);
    // A new context has no font stack, so it must be given one before any layout.
    context->font_stack = &stack;
    text_params_init(&params);
    params.line_width = 1000.0f;
    params.font_word5 = 16.0f;
    params.colour = {0.5f, 0.25f, 1.0f, 1.0f};
    params.colour2 = {0.125f, 0.25f, 0.5f, 1.0f};
    params.colour3 = {0.0f, 0.0f, 0.0f, 0.75f};
  }
  void TearDown() override {
    delete context;
    name_stack_destroy(&stack);
    // The maker is a global setting, so it is taken back for the tests that follow.
    font_maker_set(nullptr);
  }

  // Each glyph quad (the even quads) as the character drawn and its pen.
  struct Pen {
    char c;
    float x, y;
  };
  // Works back from quads to pens. Quads come in pairs, glyph then outline, hence the step of two.
  // The character is found by the top left corner of its texture area, so no two cached glyphs may
  // share one. The offsets and insets are then undone, which needs s to equal the scale drawn with
  // and the request's insets to be unchanged since the draw. A quad that matches no glyph is left
  // out.
  std::vector<Pen> pens(const TextDrawingRecorder& rec, float s = 1.0f) {
    std::vector<Pen> out;
    for (size_t i = 0; i < rec.quads.size(); i += 2) {
      const RecordedQuad& q = rec.quads[i];
      for (auto& [code, g] : font->cache) {
        if (g->tex_left != q.u0 || g->tex_top != q.v0) continue;
        out.push_back({char(code), q.x - s * (g->offset_x - float(params.font_word2)),
                       q.y + s * (g->offset_y - float(params.font_word3))});
        break;
      }
    }
    return out;
  }
  // The drawn lines: their characters and the first glyph's pen x, by pen y.
  struct Line {
    std::string text;
    float x;
    bool operator==(const Line& o) const { return text == o.text && x == o.x; }
  };
  // A change of pen y starts a new line, so the lines are told apart only while the line height is
  // not zero.
  std::vector<Line> lines(const TextDrawingRecorder& rec) {
    std::vector<Line> out;
    float y = 0;
    for (const Pen& p : pens(rec)) {
      if (out.empty() || p.y != y) out.push_back({"", p.x});
      y = p.y;
      out.back().text += p.c;
    }
    return out;
  }

  NameStack stack;
  FixtureFont* font = nullptr;
  TextRenderContext* context = nullptr;
  TextParams params;
};

// Draws each case and reads its lines back. For "AA AAA" at 35 the width is 24 after the space and
// 44 at the second letter of the next word, so the break falls on the space. The lines are 20 and
// 30 wide, which gives starts of -20 and -30 when right aligned and half of that when centred.
TEST_F(TextLayout, LinesWrapCutAndEndAsTheRulesSay) {
  struct Case {
    const char* name;
    const char* text;
    float wrap;
    uint8_t truncate;
    int32_t halign;
    std::vector<Line> lines;
  };
  // 'A' advances 10, ' ' 4, '.' 3; a line is 16 below the one before.
  const Case cases[] = {
      {"fits", "AA AAA", 1000, 0, 0, {{"AA AAA", 0}}},
      {"wraps at the last space", "AA AAA", 35, 0, 0, {{"AA", 0}, {"AAA", 0}}},
      {"leading spaces dropped, long word cut", "A   AAAA", 30, 0, 0, {{"A  ", 0}, {"AA", 0}, {"AA", 0}}},
      {"newline", "A\nAA", 1000, 0, 0, {{"A", 0}, {"AA", 0}}},
      {"newline as last item", "AA\n", 1000, 0, 0, {{"AA\n", 0}}},
      {"ellipsis", "AAAA", 25, 1, 0, {{"AA...", 0}}},
      {"newline before the wrap under truncate", "A\nAA", 1000, 1, 0, {{"A", 0}, {"AA", 0}}},
      {"the last item never wraps", "AAA", 25, 1, 0, {{"AAA", 0}}},
      {"right per line", "AA AAA", 35, 0, 1, {{"AA", -20}, {"AAA", -30}}},
      {"centred per line", "AA AAA", 35, 0, 2, {{"AA", -10}, {"AAA", -15}}},
      {"alignment 3 is left", "AA AAA", 35, 0, 3, {{"AA", 0}, {"AAA", 0}}},
      {"only spaces", "   ", 1000, 0, 0, {}},
      {"empty", "", 1000, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDrawingRecorder rec;
    params.string = c.text;
    params.line_width = c.wrap;
    params.truncate = c.truncate;
    params.halign = c.halign;
    text_draw(&context, &rec.default_state, &params);
    const std::vector<Line> got = lines(rec);
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.lines[i].text) << i;
      EXPECT_EQ(got[i].x, c.lines[i].x) << i;
    }
    // Lines stand one line height apart.
    const std::vector<Pen> p = pens(rec);
    if (!p.empty()) {
      EXPECT_EQ(p.back().y, 16.0f * float(c.lines.size() - 1));
    }
    // Each render state the draw copied must have been destroyed again, also for the texts that
    // draw nothing.
    EXPECT_EQ(rec.copies, rec.destroys);
  }
}

// The pens expected are 11, 32, 57, 78 and 87: an 'A' moves 10 * 2, the tab 6 * 2 * 2, the space 4
// * 2, and each item adds a tracking of 0.5 * 2. Spaces and tabs inside a line are emitted as
// quads too, which is why five pens are found.
TEST_F(TextLayout, PensStepByAdvanceTrackingAndTheFixedAdvance) {
  TextDrawingRecorder rec;
  params.string = "A\tA A";
  params.font_word0 = 2.0f;      // scale
  params.font_word1 = 0.5f;      // tracking
  params.fixed_advance = 6.0f;   // a tab moves 6 * 2 * 2
  params.offset_x = 10.7f;
  params.offset_y = -10.7f;
  text_draw(&context, &rec.default_state, &params);
  const std::vector<Pen> p = pens(rec, 2.0f);
  ASSERT_EQ(p.size(), 5u);
  const float s = 2.0f;
  float x = 11.0f;  // 10.7 snaps up, -10.7 towards zero
  const char text[] = "A\tA A";
  for (size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].c, text[i]);
    EXPECT_EQ(p[i].x, x);
    EXPECT_EQ(p[i].y, -10.0f);
    const Glyph* g = font->glyph_of(uint8_t(text[i]));
    const float advance = text[i] == '\t' ? 6.0f * s : g->advance;
    x = std::fma(advance, s, x);
    x = std::fma(0.5f, s, x);
  }
}

TEST_F(TextLayout, SnappingNeverMovesAwayFromZeroBelowTheThreshold) {
  struct Case {
    float v, snapped;
  };
  // A fraction of one half still rounds down, while 0.7 rounds up. Negative values lose their
  // fraction instead. The -0.2 case accepts either sign of zero, as the two compare equal.
  const Case cases[] = {{10.7f, 11.0f}, {10.5f, 10.0f}, {10.25f, 10.0f}, {-10.7f, -10.0f}, {-0.2f, 0.0f}, {3.0f, 3.0f}};
  for (const Case& c : cases) {
    const TextPoint p{c.v, c.v};
    text_snap_position(context, &p);
    EXPECT_EQ(context->pen_x, c.snapped) << c.v;
    EXPECT_EQ(context->pen_y, c.snapped) << c.v;
  }
}

TEST_F(TextLayout, EveryGlyphIsAQuadThenAnOutlineOneOrderLower) {
  TextDrawingRecorder rec;
  rec.sort_key = 40;
  params.string = "A.";
  params.font_word0 = 2.0f;
  // The insets have different signs and sizes, so swapping them or dropping a minus would change
  // the expected corner.
  params.font_word2 = 3;   // horizontal inset
  params.font_word3 = -2;  // vertical inset
  params.matrix.m[3][0] = 5.0f;
  text_draw(&context, &rec.default_state, &params);
  ASSERT_EQ(rec.quads.size(), 4u);
  EXPECT_EQ(rec.sort_key, 40);  // restored
  const float s = 2.0f, px = 0.0f, py = 0.0f;
  const Glyph* g = font->glyph_of('A');
  const RecordedQuad& q = rec.quads[0];
  const float width = s * g->width, height = s * g->height;
  const float left = std::fma(s, g->offset_x - 3.0f, px);
  const float top = std::fma(s, g->height - (g->offset_y - -2.0f), py - height);
  EXPECT_EQ(q.x, left);
  EXPECT_EQ(q.y, top);
  EXPECT_EQ(q.width, width);
  EXPECT_EQ(q.height, height);
  EXPECT_EQ(q.u0, g->tex_left);
  EXPECT_EQ(q.v1, g->tex_bottom);
  EXPECT_EQ(q.colour0.x, params.colour.x);
  EXPECT_EQ(q.colour1.x, params.colour2.x);
  EXPECT_EQ(q.sort_key, 40);
  EXPECT_EQ(q.texture, font_texture(font));
  // The quad refers to the context's own matrix, not the request's; the 5 set above shows that the
  // request's matrix was copied there.
  EXPECT_EQ(q.transform, &context->transform);
  EXPECT_EQ(context->transform.m[3][0], 5.0f);
  const RecordedQuad& o = rec.quads[1];
  // The outline grows by (kTextOutlineScale - 1) times the size and is moved back by half of that,
  // so it stays centred on the glyph. The fma forms matter, as the checks are for equal floats.
  const float gx = std::fma(kTextOutlineScale, width, -width), gy = std::fma(kTextOutlineScale, height, -height);
  EXPECT_EQ(o.x, std::fma(-gx, kTextHalf, left));
  EXPECT_EQ(o.y, std::fma(-gy, kTextHalf, top));
  EXPECT_EQ(o.width, kTextOutlineScale * width);
  EXPECT_EQ(o.height, kTextOutlineScale * height);
  EXPECT_EQ(o.u0, q.u0);
  EXPECT_EQ(o.sort_key, 39);
  EXPECT_EQ(o.colour0.w, params.colour3.w);
  EXPECT_EQ(o.colour1.w, params.colour3.w);
  // The transform is set around each glyph and cleared after.
  ASSERT_EQ(rec.transform_sets.size(), 4u);
  EXPECT_EQ(rec.transform_sets[1], nullptr);
  EXPECT_EQ(rec.transform, nullptr);
  EXPECT_EQ(rec.copies, rec.destroys);
  EXPECT_EQ(context->measure, 0);
}

TEST_F(TextLayout, AGlyphWithATextureOfItsOwnDrawsWithIt) {
  unsigned char own = 0;
  // The address of a local only serves as a texture handle that differs from the font's page. The
  // glyph changed is the cached one the draw will use.
  font->glyph_of('A')->texture = &own;
  TextDrawingRecorder rec;
  params.string = "A.";
  text_draw(&context, &rec.default_state, &params);
  ASSERT_EQ(rec.quads.size(), 4u);
  EXPECT_EQ(rec.quads[0].texture, &own);
  EXPECT_EQ(rec.quads[1].texture, &own);
  EXPECT_EQ(rec.quads[2].texture, font_texture(font));
}

TEST_F(TextLayout, MeasuringGrowsBoundsOnly) {
  TextDrawingRecorder rec;
  params.string = "A";
  // With a line spacing of zero the line count leaves the bounds alone, so the box comes from the
  // glyph quads only.
  params.font_word5 = 0.0f;  // no vertical bounds from lines
  float out[4];
  text_measure(out, &context, &params);
  EXPECT_TRUE(rec.quads.empty());
  EXPECT_EQ(rec.copies, 1);
  EXPECT_EQ(rec.destroys, 1);
  // With no insets the box is the glyph quad.
  text_draw(&context, &rec.default_state, &params);
  ASSERT_EQ(rec.quads.size(), 2u);
  const RecordedQuad& q = rec.quads[0];
  EXPECT_EQ(out[0], q.x);
  EXPECT_EQ(out[1], q.y);
  EXPECT_EQ(out[2], q.x + q.width);
  EXPECT_EQ(out[3], q.y + q.height);
  // Insets p and q: 2p narrower, 2q taller than the quad.
  params.font_word2 = 2;
  params.font_word3 = 3;
  text_measure(out, &context, &params);
  // The recorder still holds the quads of the first draw, and quads[0] must be the new one.
  rec.quads.clear();
  text_draw(&context, &rec.default_state, &params);
  const RecordedQuad& r = rec.quads[0];
  EXPECT_EQ(out[2] - out[0], r.width - 2 * 2.0f);
  EXPECT_EQ(out[3] - out[1], r.height + 2 * 3.0f);
  EXPECT_EQ(out[0], r.x + 2.0f);
  EXPECT_EQ(out[1], r.y - 3.0f);
}

// The line height is 16 * 2 = 32. Three lines put the top at -32 and the bottom at 32 * 2 = 64.
// Horizontally the widest line counts: the second 'A' starts 10 further on and is 8 wide, so the
// box is 2 * 18 wide.
TEST_F(TextLayout, LineSpacingSetsTheVerticalBounds) {
  float out[4];
  params.font_word0 = 2.0f;
  params.string = "AA\nA\nA";
  text_measure(out, &context, &params);
  EXPECT_EQ(out[1], -32.0f);
  EXPECT_EQ(out[3], 32.0f * 2.0f);
  EXPECT_EQ(out[0], std::fma(2.0f, font->glyph_of('A')->offset_x, 0.0f));
  EXPECT_EQ(out[2], out[0] + 2.0f * (10.0f + 8.0f));
  params.string = "AA";
  text_measure(out, &context, &params);
  EXPECT_EQ(out[1], -32.0f);  // one line: only the minimum
  EXPECT_EQ(out[3], std::fma(2.0f, font->glyph_of('A')->height - font->glyph_of('A')->offset_y, 0.0f) + 0.0f);
  // No glyphs: only min y changes from the start values.
  params.string = "";
  // An empty text leaves the box inside out, with its left edge past its right one, whereas a null
  // string gives all zeros. Callers have to tell these two apart.
  text_measure(out, &context, &params);
  EXPECT_EQ(out[0], kTextBoundsLarge);
  EXPECT_EQ(out[1], -32.0f);
  EXPECT_EQ(out[2], -kTextBoundsLarge);
  EXPECT_EQ(out[3], -kTextBoundsLarge);
  params.string = nullptr;
  text_measure(out, &context, &params);
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST_F(TextLayout, WithoutACurrentFontNothingIsLaidOut) {
  name_stack_pop(&stack);
  const char* unknown = "unknown";
  name_stack_push(&stack, &unknown);
  TextDrawingRecorder rec;
  params.string = "AA";
  text_draw(&context, &rec.default_state, &params);
  EXPECT_TRUE(rec.quads.empty());
  // A glyph with no texture of its own and no page texture draws nothing.
  Glyph g;
  glyph_item_init(&g);
  // The glyph is given a size so that an empty quad cannot be the reason why nothing is drawn.
  g.width = g.height = 4;
  TextPoint pen{0, 0};
  text_glyph_emit(context, &rec.default_state, &params, &g, &pen, &params.colour, 1.0f);
  EXPECT_TRUE(rec.quads.empty());
  EXPECT_EQ(rec.copies, rec.destroys);
}

TEST_F(TextLayout, TheSwitchByteStopsLayoutsAfterTheirGlyphs) {
  TextDrawingRecorder rec;
  params.string = "AA";
  text_layout_switch = 1;
  text_draw(&context, &rec.default_state, &params);
  // The switch is global and would stop the layouts of later tests, so it is put back before the
  // check.
  text_layout_switch = 0;
  EXPECT_TRUE(rec.quads.empty());
}

TEST_F(TextLayout, MeasuringThroughTheWidestLineAndTotalHeight) {
  float measure[2] = {0.0f, 0.0f};
  TextDrawingRecorder rec;
  params.string = "AAA AA\nA";
  params.line_width = 35.0f;
  // Mode 0 with a measure array neither draws nor starts the bounds. The lines are "AAA", "AA" and
  // "A": the widest is 30, and two steps of 16 make 32.
  text_layout(context, &rec.default_state, &params, measure, 0);
  EXPECT_TRUE(rec.quads.empty());
  EXPECT_EQ(measure[0], 30.0f);
  EXPECT_EQ(measure[1], 32.0f);
}

TEST_F(TextLayout, TheFusedPathLaysOutTheSameBitsAsThePlainOne) {
  // Seeded texts, scales, trackings, insets, wraps and starts, drawn and
  // measured on both paths.
  std::mt19937 rng(94);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const char pieces[] = "AAA. \t\n";
  struct Result {
    std::vector<uint32_t> words;
    // Floats are compared as their bits, so a difference in the last place or in the sign of a
    // zero counts.
    void add(float v) { words.push_back(std::bit_cast<uint32_t>(v)); }
  };
  auto run = [&](uint8_t fused) {
    fma_paths_allowed = fused;
    Result r;
    TextDrawingRecorder rec;
    text_draw(&context, &rec.default_state, &params);
    for (const RecordedQuad& q : rec.quads)
      for (float v : {q.x, q.y, q.width, q.height, q.u0, q.v0, q.u1, q.v1}) r.add(v);
    float out[4];
    text_measure(out, &context, &params);
    for (float v : out) r.add(v);
    float measure[2] = {0.0f, 0.0f};
    text_layout(context, &rec.default_state, &params, measure, 0);
    r.add(measure[0]);
    r.add(measure[1]);
    TextPoint pen{params.offset_x, params.offset_y};
    const Glyph* g = font->glyph_of('A');
    // Set by hand, this makes the direct emit grow the bounds the calls before it left behind,
    // instead of drawing.
    context->measure = 1;
    text_glyph_emit(context, &rec.default_state, &params, g, &pen, &params.colour, params.font_word0);
    for (float v : {context->bounds.min.x, context->bounds.min.y, context->bounds.max.x, context->bounds.max.y})
      r.add(v);
    context->measure = 0;
    std::vector<Glyph*> line = {font->glyph_of('A'), font->glyph_of('.'), font->glyph_of('A')};
    const size_t before = rec.quads.size();
    // The width passed only places the line by its alignment. Just the quads added by this call
    // are collected after it.
    text_line_emit(context, &rec.default_state, &params, line, 21.3f);
    for (size_t i = before; i < rec.quads.size(); ++i) r.add(rec.quads[i].x), r.add(rec.quads[i].y);
    fma_paths_allowed = 1;
    return r.words;
  };
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    std::string text;
    const int n = 1 + int(rng() % 24);
    // The -1 leaves out the terminator of pieces, which would otherwise end some texts early.
    for (int k = 0; k < n; ++k) text.push_back(pieces[rng() % (sizeof pieces - 1)]);
    params.string = text.c_str();
    params.font_word0 = 0.3f + 3.0f * unit(rng);
    params.font_word1 = 2.0f * unit(rng) - 0.5f;
    params.font_word2 = int32_t(rng() % 7) - 3;
    params.font_word3 = int32_t(rng() % 7) - 3;
    params.font_word5 = 20.0f * unit(rng);
    params.fixed_advance = 9.0f * unit(rng);
    params.line_width = 10.0f + 120.0f * unit(rng);
    params.truncate = uint8_t(rng() % 2);
    params.halign = int32_t(rng() % 3);
    params.offset_x = 200.0f * unit(rng) - 100.0f;
    params.offset_y = 200.0f * unit(rng) - 100.0f;
    const std::vector<uint32_t> plain = run(0), fused = run(1);
    ASSERT_EQ(plain.size(), fused.size());
    for (size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(plain[k], fused[k]) << text << " word " << k;
  }
}

TEST_F(TextLayout, LinesDrawnFromTheTextsGlyphsMatchTheCopyingLayout) {
  // Seeded texts drawn, measured and laid out for their widths both ways:
  // every quad, transform set, state ended, bound and width the same.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const char pieces[] = "AAA.. \t\n";
  auto bits = [](std::vector<uint32_t>& out, float v) {
    // All NaNs become one pattern, since two equivalent calculations may give NaNs with different
    // bits.
    out.push_back(std::isnan(v) ? 0x7fc00000u : std::bit_cast<uint32_t>(v));
  };
  // Runs one of the two layouts four times, drawing and measuring with and without a measure
  // array, and flattens all that can be observed into one list of words. Pointers go in as their
  // low 32 bits: both runs use the same context, font and textures, so equal objects give equal
  // words.
  auto run = [&](bool plain) {
    std::vector<uint32_t> r;
    TextDrawingRecorder rec;
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
      float measure[2] = {0.0f, 0.0f};
      for (float* m : {static_cast<float*>(nullptr), measure}) {
        context->bounds = {{1.0f, 2.0f}, {3.0f, 4.0f}};  // a draw leaves them as they were
        if (plain)
          plain_layout(context, &rec.default_state, &params, m, mode);
        else
          text_layout(context, &rec.default_state, &params, m, mode);
        for (float v : {context->bounds.min.x, context->bounds.min.y, context->bounds.max.x,
                        context->bounds.max.y, context->pen_x, context->pen_y, measure[0], measure[1]})
          bits(r, v);
      }
    }
    for (const RecordedQuad& q : rec.quads) {
      for (float v : {q.x, q.y, q.width, q.height, q.u0, q.v0, q.u1, q.v1, q.colour0.x, q.colour0.w, q.colour1.x,
                      q.colour1.w})
        bits(r, v);
      r.push_back(uint32_t(q.sort_key));
      r.push_back(uint32_t(reinterpret_cast<uintptr_t>(q.transform)));
      r.push_back(uint32_t(reinterpret_cast<uintptr_t>(q.texture)));
    }
    for (const Mat44* m : rec.transform_sets) r.push_back(uint32_t(reinterpret_cast<uintptr_t>(m)));
    r.push_back(uint32_t(rec.destroys));
    r.push_back(uint32_t(rec.quads.size()));
    return r;
  };
  unsigned char own = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // The two settings overlap on purpose-built indices: at 4 no glyph has a texture, at 9 only
    // the dots do, through their own.
    font->glyph_of('.')->texture = i % 2 ? &own : nullptr;  // some glyphs with a texture of their own
    font->texture = i % 5 == 4 ? nullptr : &font->page;     // and a font without a page, now and then
    std::string text;
    const int n = int(rng() % 30);
    for (int k = 0; k < n; ++k) text.push_back(pieces[rng() % (sizeof pieces - 1)]);
    params.string = text.c_str();
    params.font_word0 = 0.3f + 3.0f * unit(rng);
    params.font_word1 = 2.0f * unit(rng) - 0.5f;
    params.font_word2 = int32_t(rng() % 7) - 3;
    // About a quarter of the texts get no line spacing, so the zero line height is covered as
    // well.
    params.font_word5 = rng() % 4 == 0 ? 0.0f : 20.0f * unit(rng);
    params.fixed_advance = 9.0f * unit(rng);
    params.line_width = 5.0f + 100.0f * unit(rng);
    params.truncate = uint8_t(rng() % 2);
    params.halign = int32_t(rng() % 3);
    params.offset_x = 200.0f * unit(rng) - 100.0f;
    params.offset_y = 200.0f * unit(rng) - 100.0f;
    for (uint8_t fused : {uint8_t(0), uint8_t(1)}) {
      fma_paths_allowed = fused;
      EXPECT_EQ(run(true), run(false)) << '"' << text << '"';
    }
    fma_paths_allowed = 1;
  }
  font->texture = &font->page;
}

// A request's defaults against their first form, field by field, over
// requests left full of seeded bytes.
TEST(TextParamsInit, SetsEveryFieldAsTheFieldByFieldForm) {
  auto plain = [](TextParams* p) {
    p->string = nullptr;
    mat44_identity(&p->matrix);
    p->offset_x = 0.0f;
    p->offset_y = 0.0f;
    p->layout_word = 0;
    p->halign = 0;
    p->font_word0 = 1.0f;
    p->line_width = kTextDefaultLineWidth;
    p->fixed_advance = kTextFixedAdvanceDefault;
    p->colour = p->colour2 = p->colour3 = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
    p->font_word1 = 0.0f;
    p->truncate = 0;
    p->markup = 1;
    p->font_word2 = 0;
    p->font_word3 = 0;
    p->font_word4 = 0.0f;
    p->font_word5 = 0.0f;
    p->char_limit = -1;
  };
  // Lists the bytes field by field instead of comparing whole structs, because padding between
  // fields keeps its random filling. The fields in the loop are read as four bytes each, so a
  // field whose size changes has to be moved out of it.
  auto fields = [](const TextParams& p) {
    std::vector<uint32_t> r;
    auto put = [&r](const void* v, size_t n) {
      const auto* b = static_cast<const uint8_t*>(v);
      for (size_t i = 0; i < n; ++i) r.push_back(b[i]);
    };
    put(&p.string, sizeof p.string);
    put(&p.matrix, sizeof p.matrix);
    for (const void* f : {static_cast<const void*>(&p.offset_x), static_cast<const void*>(&p.offset_y),
                          static_cast<const void*>(&p.layout_word), static_cast<const void*>(&p.halign),
                          static_cast<const void*>(&p.font_word0), static_cast<const void*>(&p.line_width),
                          static_cast<const void*>(&p.fixed_advance), static_cast<const void*>(&p.font_word1),
                          static_cast<const void*>(&p.font_word2), static_cast<const void*>(&p.font_word3),
                          static_cast<const void*>(&p.font_word4), static_cast<const void*>(&p.font_word5),
                          static_cast<const void*>(&p.char_limit)})
      put(f, 4);
    put(&p.colour, sizeof p.colour);
    put(&p.colour2, sizeof p.colour2);
    put(&p.colour3, sizeof p.colour3);
    put(&p.truncate, 1);
    put(&p.markup, 1);
    return r;
  };
  std::mt19937 rng(31);
  for (int i = 0; i < 8; ++i) {
    TextParams got, want;
    for (auto* p : {&got, &want}) {
      auto* b = reinterpret_cast<uint8_t*>(p);
      // The generator runs on between the two requests, so they start with different bytes. A
      // field the init leaves out keeps its filling and shows up as a difference; eight rounds
      // make a chance match unlikely.
      for (size_t k = 0; k < sizeof(TextParams); ++k) b[k] = uint8_t(rng());
    }
    text_params_init(&got);
    plain(&want);
    EXPECT_EQ(fields(got), fields(want)) << i;
  }
}

TEST_F(TextLayout, SmallHelpers) {
  context->alignment = 1;
  EXPECT_EQ(text_line_align_offset(context, 30.0f), -30.0f);
  context->alignment = 2;
  EXPECT_EQ(text_line_align_offset(context, 30.0f), -30.0f * kTextHalf);
  for (uint32_t a : {0u, 3u, 9u}) {
    context->alignment = a;
    EXPECT_EQ(text_line_align_offset(context, 30.0f), 0.0f);
  }
  TextPoint min{5, 5}, max{5, 5};
  // Each axis moves on its own: the point (3, 7) lowers the minimum in x and raises the maximum in
  // y, and the other two values stay at 5.
  text_bounds_extend(&min, &max, 3, 7);
  EXPECT_EQ(min.x, 3);
  EXPECT_EQ(min.y, 5);
  EXPECT_EQ(max.x, 5);
  EXPECT_EQ(max.y, 7);
  context->bounds = {{1, 2}, {3, 4}};
  // A spacing of zero or less must leave the bounds as they are. With a positive one the minimum
  // becomes minus one line height, and the maximum moves only from the second line on: 10 * (3 -
  // 1) = 20.
  text_bounds_set_lines(context, 0.0f, 10.0f, 3);
  text_bounds_set_lines(context, -1.0f, 10.0f, 3);
  EXPECT_EQ(context->bounds.min.y, 2);
  EXPECT_EQ(context->bounds.max.y, 4);
  text_bounds_set_lines(context, 1.0f, 10.0f, 1);
  EXPECT_EQ(context->bounds.min.y, -10);
  EXPECT_EQ(context->bounds.max.y, 4);
  text_bounds_set_lines(context, 1.0f, 10.0f, 3);
  EXPECT_EQ(context->bounds.max.y, 20);
  TextRenderContext* made = nullptr;
  text_context_create(&made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->colour.w, 1.0f);
  EXPECT_EQ(made->transform.m[2][2], 1.0f);
  EXPECT_EQ(made->measure, 0);
  EXPECT_EQ(made->font_stack, nullptr);
  // The caller owns a created context and deletes it.
  delete made;
  Vec4 a{1, 2, 3, 4}, b{};
  vec4_copy(&b, &a);
  EXPECT_EQ(b.w, 4.0f);
  text_noop_a();
  text_noop_b();
  text_noop_c();
}

}  // namespace
}  // namespace vantor
