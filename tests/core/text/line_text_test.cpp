// The line font's drawers and text rows, recorded segment by segment.
#include "core/text/line_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/line_font.h"
#include "support/fixture_fonts.h"
#include "support/text_drawing_recorder.h"

namespace vantor {
namespace {

using test::FixtureLineFont;
using test::RecordedSegment;
using test::TextDrawingRecorder;

// Four different channel values, each exact in binary, so a swapped or altered channel fails an
// exact comparison.
const Vec4 kColour{0.25f, 0.5f, 0.75f, 1.0f};

// Exact comparison with no tolerance. Since == treats -0.0 and 0.0 as equal, the sign of a zero
// does not matter.
bool same(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

void expect_same_segments(const TextDrawingRecorder& got, const TextDrawingRecorder& want) {
  // Must be an ASSERT: it leaves this helper when the counts differ, so the loop never reads past
  // the end of want. The calling test still runs on.
  ASSERT_EQ(got.segments.size(), want.segments.size());
  for (size_t i = 0; i < got.segments.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedSegment& a = got.segments[i];
    const RecordedSegment& b = want.segments[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(same(a.start, b.start));
    EXPECT_TRUE(same(a.end, b.end));
    EXPECT_TRUE(same(a.colour0, b.colour0));
  }
}

// The segments of one character drawn at (x, y) in the box the style bits
// and smallness give, by the drawer's formulas.
struct Box {
  // A glyph's y values are multiplied by height and added to top. Its x values are multiplied by
  // unit, which already contains the glyph's own width.
  float top, height, unit;
};
// The steps must keep this order, as each uses the height left by the one before. Style bit 1
// shifts by the full height, bit 2 then reduces it, and smallness works on what remains.
Box expected_box(float y, float sx, float sy, int32_t c, uint32_t style) {
  const LineFontMetrics& m = line_font_metrics;
  Box b{y, sy, line_font_glyph_of(c).width * sx};
  // std::fma rounds once where a separate multiply and add round twice. The tests compare with
  // EXPECT_EQ, so the expectation has to round the way the drawer does.
  if (style & 1u) b.top = std::fma(-sy, m.raise, b.top);
  if (style & 2u) {
    b.height = sy * kTextHalf;
    b.top = b.top + b.height;
  }
  // The cast turns a negative character into its table index: where char is signed, '\xE9' arrives
  // as -23 and becomes 233. Without it the look-up would fall before the table.
  if ((c >= 'a' && c <= 'z') || line_font_full_size[uint8_t(c)] == 0) {
    // Uses the height before small_scale shrinks it, so this line has to come before the next one.
    b.top = std::fma(b.height, m.raise, b.top);
    b.height = b.height * m.small_scale;
    // Only smallness narrows a character. Style bit 2 reduces the height and leaves the width
    // alone.
    b.unit = b.unit * m.small_scale;
  }
  return b;
}

TEST(LineText, CharacterSegmentsFollowTheStyleAndSmallCapitals) {
  FixtureLineFont font;
  struct Case {
    int32_t c;
    uint32_t style;
  };
  const Case cases[] = {{'A', 0}, {'a', 0}, {'A', 1}, {'A', 2}, {'A', 3}, {'a', 2}, {'\xE9', 0}, {'y', 3}};
  // All four numbers differ, so mixing up x with y or sx with sy cannot pass unnoticed.
  const float x = 10.5f, y = 20.25f, sx = 13.0f, sy = 17.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c << " style " << c.style);
    TextDrawingRecorder rec;
    uint32_t style = c.style;
    const float advance = vector_draw_char(x, y, sx, sy, c.c, &kColour, 'V', &style);
    // line_char_advance may change the style it is given, so it gets its own copy and the drawer's
    // result in style stays available for the check below.
    uint32_t other = c.style;
    // The following 'V' brings kerning into the advance: 'A' before 'V' takes a kerning gap in
    // place of the letter gap. The advance scales with sx alone.
    EXPECT_EQ(advance, line_char_advance(c.c, 'V', &other) * sx);
    EXPECT_EQ(style, c.style);
    const LineGlyph& g = line_font_glyph_of(c.c);
    const Box b = expected_box(y, sx, sy, c.c, c.style);
    ASSERT_EQ(rec.segments.size(), g.segment_count);
    for (uint32_t k = 0; k < g.segment_count; ++k) {
      const RecordedSegment& s = rec.segments[k];
      const LineSegment& e = g.segments[k];
      EXPECT_EQ(s.kind, RecordedSegment::Line);
      EXPECT_EQ(s.start.x, std::fma(e.x1, b.unit, x));
      EXPECT_EQ(s.start.y, std::fma(e.y1, b.height, b.top));
      EXPECT_EQ(s.end.x, std::fma(e.x2, b.unit, x));
      EXPECT_EQ(s.end.y, std::fma(e.y2, b.height, b.top));
      EXPECT_TRUE(same(s.colour0, kColour));
      EXPECT_NE(s.colour_address, &kColour);  // the drawer's own copy
    }
  }
}

TEST(LineText, TwoPartSymbolsSplitOnScreenOnly) {
  FixtureLineFont font;
  struct Case {
    // The number of leading segments drawn as ordinary lines; the ones after it are gradients.
    // With 4 of symbol A's 6 segments plain, segments 0 to 3 are lines and 4 and 5 gradients.
    int32_t c;
    size_t plain;
  };
  for (const Case& c : {Case{kLineCodeSymbolA, 4}, Case{kLineCodeSymbolB, 5}}) {
    const size_t count = line_font_glyph_of(c.c).segment_count;
    // Six is one more than the larger split, 5, so both symbols are sure to have a gradient
    // segment to check.
    ASSERT_GE(count, 6u);
    TextDrawingRecorder screen;
    uint32_t style = 0;
    vector_draw_char(0, 0, 10, 10, c.c, &kColour, 0, &style);
    ASSERT_EQ(screen.segments.size(), count);
    for (size_t k = 0; k < count; ++k) {
      EXPECT_EQ(screen.segments[k].kind, k < c.plain ? RecordedSegment::Line : RecordedSegment::Gradient) << k;
      EXPECT_TRUE(same(screen.segments[k].colour1, kColour));
    }
    screen.segments.clear();
    // This drawer and the 3D one below record into the same emptied list, so the outline's
    // segments come first and the 3D ones start at index count. For six segments that is 0 to 5
    // and 6 to 11.
    vector_draw_char_outline(0, 0, 10, 10, c.c, &kColour, 0, &style);
    Vec4 pen{1, 2, 3, 1};
    line_text_draw_char_3d(&pen, 1, 1, c.c, &kColour, 0, &style);
    ASSERT_EQ(screen.segments.size(), 2 * count);
    for (size_t k = 0; k < count; ++k) {
      EXPECT_EQ(screen.segments[k].kind, RecordedSegment::Shape);
      EXPECT_EQ(screen.segments[count + k].kind, RecordedSegment::Line3d);
    }
  }
}

TEST(LineText, OutlineSegmentsAreTwoPointShapes) {
  FixtureLineFont font;
  TextDrawingRecorder rec;
  uint32_t style = 1;
  const float advance = vector_draw_char_outline(3, 4, 8, 16, 'v', &kColour, 0, &style);
  uint32_t other = 1;
  EXPECT_EQ(advance, line_char_advance('v', 0, &other) * 8);
  // For a small letter with style bit 1 the two shifts cancel: top goes from 4 to 4 - 16 * raise,
  // then back up by 16 * raise, as the height is still 16 at both steps. Only height and unit end
  // up smaller.
  const Box b = expected_box(4, 8, 16, 'v', 1);
  // 'v' has no record of its own. It shares the glyph of 'V', and its smallness comes from the
  // box.
  const LineGlyph& g = line_font_glyph_of('V');
  ASSERT_EQ(rec.segments.size(), g.segment_count);
  for (uint32_t k = 0; k < g.segment_count; ++k) {
    const RecordedSegment& s = rec.segments[k];
    EXPECT_TRUE(same(s.start, {std::fma(g.segments[k].x1, b.unit, 3.0f), std::fma(g.segments[k].y1, b.height, b.top), 0, 1}));
    EXPECT_TRUE(same(s.end, {std::fma(g.segments[k].x2, b.unit, 3.0f), std::fma(g.segments[k].y2, b.height, b.top), 0, 1}));
    EXPECT_TRUE(same(s.axis, {0, 0, 1, 0}));
    // The outline drawer hands on the caller's pointer, unlike vector_draw_char, which passes a
    // copy. The colour must therefore outlive whatever use the receiver makes of the pointer.
    EXPECT_EQ(s.colour_address, &kColour);
    // Side and half width come straight from the metrics and are not scaled by the character's 8
    // by 16 size.
    EXPECT_EQ(s.p0, line_font_metrics.outline_side);
    EXPECT_EQ(s.p1, line_font_metrics.outline_half_width);
  }
}

TEST(LineText, ThreeDCharactersFaceTheCamera) {
  FixtureLineFont font;
  const LineFontMetrics& m = line_font_metrics;
  TextDrawingRecorder rec;
  // The rows differ from one another and are not unit axes, so using the wrong row or normalising
  // one shows up. The 9s in the last row would show if that row leaked into a result.
  rec.camera = {{{0.5f, 0.25f, 0, 0}, {0, 0.75f, 0.5f, 0}, {0.125f, 0, 1, 0}, {9, 9, 9, 1}}};
  const float hs = 3, vs = 5;
  for (uint32_t start_style : {0u, 1u, 2u}) {
    rec.segments.clear();
    // A fresh pen for each round, because the drawer takes it through a non-const pointer.
    Vec4 pen{1, 2, 3, 1};
    uint32_t style = start_style;
    const float advance = line_text_draw_char_3d(&pen, hs, vs, 'l', &kColour, 'T', &style);
    uint32_t other = start_style;
    EXPECT_EQ(advance, line_char_advance('l', 'T', &other) * hs);
    // The pen the segments hang from: raised, lowered and small as the
    // style and the small capital say.
    const float* u = rec.camera.m[1];
    const float* r = rec.camera.m[0];
    float p[4] = {1, 2, 3, 1};
    float height = vs;
    // Shifts the pen along the camera's second row in all four components. That row's fourth value
    // is 0, so p[3] stays 1.
    auto move = [&](float amount) {
      for (int i = 0; i < 4; ++i) p[i] = std::fma(u[i], amount, p[i]);
    };
    if (start_style & 1u) move(-(vs * m.raise));
    if (start_style & 2u) {
      move(vs * kTextHalf);
      height = vs * kTextHalf;
    }
    // The small capital's shift uses the height after style bit 2 has reduced it but before
    // small_scale does, as in expected_box.
    move(height * m.raise);
    height = height * m.small_scale;
    // The grouping matters: multiplying the same three factors in another order can round
    // differently and break the exact comparison.
    const float unit = (hs * line_font_glyph_of('L').width) * m.small_scale;
    const LineGlyph& g = line_font_glyph_of('L');
    ASSERT_EQ(rec.segments.size(), g.segment_count);
    for (uint32_t k = 0; k < g.segment_count; ++k) {
      const RecordedSegment& s = rec.segments[k];
      const float a = g.segments[k].x1 * unit, b = g.segments[k].y1 * height;
      const float* got = &s.start.x;
      // A glyph point is the pen plus x times the camera's first row minus y times its second. The
      // first-row step is the inner one, so it is rounded first.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], std::fma(-u[i], b, std::fma(r[i], a, p[i])));
      // The axis is the camera's third row negated, which turns (0.125, 0, 1, 0) into (-0.125, -0,
      // -1, -0).
      EXPECT_TRUE(same(s.axis, {-0.125f, -0.0f, -1.0f, -0.0f}));
      EXPECT_EQ(s.p0, m.half_width_3d);
      EXPECT_EQ(s.p1, 0.0f);
    }
  }
  rec.segments.clear();
  Vec4 pen{};
  uint32_t style = 0;
  // A style code toggles its bit, draws nothing and advances by exactly 0, even with a letter
  // after it.
  EXPECT_EQ(line_text_draw_char_3d(&pen, hs, vs, kLineCodeStyleA, &kColour, 'A', &style), 0.0f);
  EXPECT_EQ(style, 1u);
  EXPECT_TRUE(rec.segments.empty());
}

// Draws text character by character from x, as the string drawers must.
void draw_from(float x, float y, float sx, float sy, const char* text) {
  // Style starts clear for each text and is then carried from character to character, so a code
  // affects everything after it until it is repeated.
  uint32_t style = 0;
  // At the last character p[1] is the terminator, so no gap is added after it. The int8_t casts
  // make bytes above 127 negative on every platform.
  for (const char* p = text; *p; ++p) x = x + vector_draw_char(x, y, sx, sy, int8_t(p[0]), &kColour, int8_t(p[1]), &style);
}

TEST(LineText, StringDrawersStartWhereTheirAlignmentSays) {
  FixtureLineFont font;
  // Mixes a kerned pair, both style codes, a small capital, a two-part symbol and a space. Neither
  // code is repeated, so both styles last to the end.
  const char* text = "AV\x04LaY\x07T\x03 W";
  const float width = vector_text_width(text);
  const float x = 100.0f, y = 7.0f, sx = 11.0f, sy = 19.0f;
  const float scaled = width * sx;
  struct Case {
    const char* name;
    void (*draw)(const char*);
    float start;
    float sx;
  };
  // Exactly the maximum is not narrowed; one unit more is, to the maximum.
  const float narrow = scaled - 1.0f;
  // Narrowing multiplies sx by maximum over width: at a scaled width of 100 and a maximum of 99,
  // 11 becomes 10.89.
  const float narrowed_sx = narrow * (sx / scaled);
  // Computed again from the narrowed scale, since rounding can leave it a last bit away from
  // narrow.
  const float narrowed = width * narrowed_sx;
  // The cases hold plain function pointers, and only lambdas without captures convert to those.
  // Static variables give the lambdas their values instead.
  static float s_x, s_y, s_sx, s_sy, s_max;
  s_x = x, s_y = y, s_sx = sx, s_sy = sy;
  // The starts repeat each drawer's own rounding: plain right alignment subtracts the product
  // inside one fma, while the fitted form subtracts an already rounded width.
  const Case cases[] = {
      {"left", [](const char* t) { line_text_drawf(s_x, s_y, s_sx, s_sy, &kColour, "%s", t); }, x, sx},
      {"right", [](const char* t) { line_text_drawf_right(s_x, s_y, s_sx, s_sy, &kColour, "%s", t); },
       std::fma(-width, sx, x), sx},
      {"centred", [](const char* t) { vector_draw_text_centred(s_x, s_y, s_sx, s_sy, &kColour, "%s", t); },
       std::fma(-scaled, kTextHalf, x), sx},
      {"fit exact", [](const char* t) { s_max = vector_text_width(t) * s_sx; vector_draw_text_fit(s_x, s_y, s_sx, s_sy, s_max, &kColour, "%s", t); },
       x, sx},
      {"right fit exact", [](const char* t) { s_max = vector_text_width(t) * s_sx; vector_draw_text_right_fit(s_x, s_y, s_sx, s_sy, s_max, &kColour, "%s", t); },
       x - scaled, sx},
      {"fit narrowed", [](const char* t) { s_max = vector_text_width(t) * s_sx - 1.0f; vector_draw_text_fit(s_x, s_y, s_sx, s_sy, s_max, &kColour, "%s", t); },
       x, narrowed_sx},
      {"right fit narrowed", [](const char* t) { s_max = vector_text_width(t) * s_sx - 1.0f; vector_draw_text_right_fit(s_x, s_y, s_sx, s_sy, s_max, &kColour, "%s", t); },
       x - narrowed, narrowed_sx},
      {"centred fit narrowed", [](const char* t) { s_max = vector_text_width(t) * s_sx - 1.0f; vector_draw_text_centred_fit(s_x, s_y, s_sx, s_sy, s_max, &kColour, "%s", t); },
       std::fma(-narrowed, kTextHalf, x), narrowed_sx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDrawingRecorder got;
    c.draw(text);
    // Constructing a recorder makes it the one that receives segments, so got has to be drawn into
    // before want exists.
    TextDrawingRecorder want;
    draw_from(c.start, y, c.sx, sy, text);
    // Puts got back in place before want, the later of the two, goes out of scope.
    text_drawing_set(&got);
    expect_same_segments(got, want);
  }
  // The right-aligned drawer ends the last glyph's advance at x.
  TextDrawingRecorder rec;
  line_text_drawf_right(x, y, 1.0f, 1.0f, &kColour, "A");
  EXPECT_EQ(rec.segments.front().start.x, std::fma(line_font_glyph_of('A').segments[0].x1, line_font_glyph_of('A').width, x - line_font_glyph_of('A').width));
}

TEST(LineText, FormattedTextsStayInsideTheirBuffer) {
  FixtureLineFont font;
  TextDrawingRecorder rec;
  line_text_drawf(0, 0, 1, 1, &kColour, "%s", "");
  line_text_drawf_right(5, 0, 1, 1, &kColour, "%s", "");
  vector_draw_text_centred_fit(5, 0, 1, 1, 10, &kColour, "%s", "");
  EXPECT_TRUE(rec.segments.empty());
  // 300 A's: the drawers draw the first 255 and stop at the terminator.
  const std::string long_text(300, 'A');
  const size_t per_glyph = line_font_glyph_of('A').segment_count;
  line_text_drawf(0, 0, 1, 1, &kColour, "%s", long_text.c_str());
  EXPECT_EQ(rec.segments.size(), 255 * per_glyph);
  rec.segments.clear();
  // The 300 letters already overrun the buffer, so the 7 formatted after them is cut off and must
  // not add segments.
  line_text_drawf_right(0, 0, 1, 1, &kColour, "%s%d", long_text.c_str(), 7);
  EXPECT_EQ(rec.segments.size(), 255 * per_glyph);
  rec.segments.clear();
  // Narrowing changes the scale and not the number of characters, so the count is the same as
  // without a maximum.
  vector_draw_text_fit(0, 0, 1, 1, 5.0f, &kColour, "%s", long_text.c_str());
  EXPECT_EQ(rec.segments.size(), 255 * per_glyph);
  // A glyph without segments moves the pen and draws nothing.
  rec.segments.clear();
  line_text_drawf(0, 0, 1, 1, &kColour, " ");
  EXPECT_TRUE(rec.segments.empty());
}

TEST(LineText, RowWidthsAndCells) {
  FixtureLineFont font;
  const float wa = vector_text_width("A");
  const float wav = vector_text_width("AV");
  EXPECT_EQ(text_row_width(nullptr, 0, 2.0f), 0.0f);
  TextItem items[3];
  items[0].text = "A";
  items[0].scale = 2.0f;
  items[0].lead = 1.0f;
  items[0].trail = 0.5f;
  items[1].min_width = -4.0f;  // an empty cell counts at least 0
  items[2].text = "AV";
  items[2].min_width = 100.0f;
  const float row = 3.0f;
  // Each item counts lead + max(text width * item scale * row scale, min_width) + trail. Lead,
  // trail and minimum are not scaled by the row: an A of width 0.5 would give 1 + 3 + 0.5 = 4.5,
  // and the 100 stays 100 at row scale 3.
  EXPECT_EQ(text_row_width(items, 3, row), (1.0f + ((wa * 2.0f) * row + 0.5f)) + (0.0f + (0.0f + 0.0f)) +
                                               (0.0f + (100.0f + 0.0f)));
  items[2].min_width = 0.0f;
  EXPECT_EQ(text_row_width(items + 2, 1, row), (wav * 1.0f) * row);
}

TEST(LineText, RowsAlignFitAndSpreadTheirItems) {
  FixtureLineFont font;
  const float wa = vector_text_width("A"), wt = vector_text_width("T");
  struct Item {
    const char* text;
    uint32_t alignment;
    float min_width;
  };
  struct Case {
    const char* name;
    uint32_t alignment;
    float max_width;
    std::vector<Item> items;
    // Expected text origins, in order, with the row scale they are drawn at.
    std::vector<float> (*origins)(float wa, float wt);
    float row_scale;
  };
  // The origins functions capture nothing and repeat this value as 50.0f, so the two must be
  // changed together.
  const float x = 50.0f;
  // A negative max_width means no limit. With lead and trail 1 and row scale 2, the left row puts
  // A at 51 and T at 53 + 2a, after A's lead, text and trail and T's own lead.
  const Case cases[] = {
      {"left", 0, -1.0f, {{"A", 0, 0}, {"T", 0, 0}}, [](float a, float t) { return std::vector<float>{50.0f + 1.0f, 50.0f + (((1.0f + a * 2.0f) + 1.0f) + 1.0f)}; }, 2.0f},
      {"right", 1, -1.0f, {{"A", 0, 0}, {"T", 0, 0}}, [](float a, float t) {
         const float row = (1.0f + (a * 2.0f + 1.0f)) + (1.0f + (t * 2.0f + 1.0f));
         const float x0 = 50.0f - row;
         return std::vector<float>{x0 + 1.0f, x0 + ((1.0f + a * 2.0f) + 1.0f + 1.0f)};
       }, 2.0f},
      {"seven acts as left", 7, -1.0f, {{"A", 0, 0}, {"T", 0, 0}}, [](float a, float t) { return std::vector<float>{50.0f + 1.0f, 50.0f + (((1.0f + a * 2.0f) + 1.0f) + 1.0f)}; }, 2.0f},
      {"cells", 0, -1.0f, {{"A", 1, 10.0f}, {"T", 2, 10.0f}}, [](float a, float t) {
         // Inside a 10-wide cell, item alignment 1 pushes the text to the right end and 2 centres
         // it. An A 4 units wide would start 6 into its cell, a T that wide 3 into its own.
         return std::vector<float>{50.0f + (1.0f + (10.0f - a * 2.0f)), 50.0f + ((1.0f + 10.0f + 1.0f) + 1.0f + (10.0f - t * 2.0f) * kTextHalf)};
       }, 2.0f},
      {"spacer", 2, 40.0f, {{"A", 0, 0}, {nullptr, 3, 0}, {"T", 0, 0}}, [](float a, float t) {
         const float row = (1.0f + (a * 2.0f + 1.0f)) + (1.0f + (0.0f + 1.0f)) + (1.0f + (t * 2.0f + 1.0f));
         const float x0 = std::fma(-kTextHalf, 40.0f, 50.0f);
         const float spacer_start = (1.0f + a * 2.0f + 1.0f) + 1.0f;
         // The spacer takes up whatever the row lacks of 40. What follows its start needs 3 + 2t,
         // so its content ends at 37 - 2t and its trail at 38 - 2t. T then starts at 39 - 2t, and
         // its trail ends exactly at 40.
         const float after = (40.0f - (row - spacer_start)) + 1.0f;
         return std::vector<float>{x0 + 1.0f, x0 + (after + 1.0f)};
       }, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextItem> items;
    for (const Item& i : c.items) {
      TextItem t;
      t.text = i.text;
      t.alignment = i.alignment;
      t.min_width = i.min_width;
      t.lead = 1.0f;
      t.trail = 1.0f;
      items.push_back(t);
    }
    TextDrawingRecorder got;
    text_row_draw(x, 3.0f, c.row_scale, 9.0f, c.max_width, c.alignment, items.data(), int32_t(items.size()));
    TextDrawingRecorder want;
    const std::vector<float> origins = c.origins(wa, wt);
    size_t k = 0;
    // The index k moves on only for items with text, so origins holds no entry for the spacer.
    for (const TextItem& t : items)
      if (t.text) line_text_drawf(origins[k++], 3.0f, c.row_scale, 9.0f, &t.colour, "%s", t.text);
    text_drawing_set(&got);
    expect_same_segments(got, want);
  }
  // A row wider than the maximum narrows; its height stays.
  TextItem wide[1];
  wide[0].text = "AAAA";
  const float w = text_row_width(wide, 1, 4.0f);
  TextDrawingRecorder got;
  text_row_draw(0, 0, 4.0f, 9.0f, w / 2, 0, wide, 1);
  TextDrawingRecorder want;
  // With half the width allowed, the horizontal scale halves: if w were 8, 4 / 8 * 4 gives 2. The
  // height of 9 is passed on unchanged.
  line_text_drawf(0, 0, (4.0f / w) * (w / 2), 9.0f, &wide[0].colour, "AAAA");
  text_drawing_set(&got);
  expect_same_segments(got, want);
}

// Writes the sample line's segments as an SVG picture to look at, into the
// temporary folder so a run from the source tree leaves nothing behind.
TEST(LineText, SampleLineAsSvg) {
  line_font_init();
  TextDrawingRecorder rec;
  const float scale = 40.0f;
  line_text_drawf(20, 20, scale, scale, &kColour, "WAVY LATTE");
  line_text_drawf(20, 80, scale, scale, &kColour, "Small Caps \xC9t\xE9 \xC6 \x8C");
  // The literals are split because a hex escape takes in every hex digit after it: "\x042" would
  // be read as one character and not as code 4 followed by a 2.
  line_text_drawf(20, 140, scale, scale, &kColour, "E=MC\x04" "2\x04 H\x07" "2\x07O \x03 \x05 0123456789");
  vector_draw_text_centred(400, 200, scale * 0.75f, scale * 0.75f, &kColour, "CENTRED %d%%", 50);
  line_text_drawf_right(780, 250, scale * 0.5f, scale * 0.5f, &kColour, "RIGHT ALIGNED!");
  ASSERT_FALSE(rec.segments.empty());
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vantor_line_text_sample.svg";
  std::ofstream svg(path);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"280\">\n"
      << "<rect width=\"800\" height=\"280\" fill=\"black\"/>\n";
  // Gradient segments are drawn in orange, so the split of the two-part symbols can be seen in the
  // picture.
  for (const RecordedSegment& s : rec.segments)
    svg << "<line x1=\"" << s.start.x << "\" y1=\"" << s.start.y << "\" x2=\"" << s.end.x << "\" y2=\"" << s.end.y
        << "\" stroke=\"" << (s.kind == RecordedSegment::Gradient ? "orange" : "white") << "\" stroke-width=\"1.5\"/>\n";
  svg << "</svg>\n";
  // Closing flushes the stream. Without it the size check below could see a file that is still
  // empty.
  svg.close();
  EXPECT_TRUE(std::filesystem::file_size(path) > 0);
}

}  // namespace
}  // namespace vantor
