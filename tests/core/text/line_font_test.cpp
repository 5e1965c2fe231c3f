// The line font's set-up and advance rule, on the fixture font (chosen
// metrics) and on the built-in table.
#include "core/text/line_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "support/fixture_fonts.h"

namespace vantor {
namespace {

using test::FixtureLineFont;

float w(int32_t c) { return line_font_glyph_of(c).width; }

TEST(LineFont, SetUpCountsSegmentsClearsCodesAndFillsTheTables) {
  FixtureLineFont font;
  EXPECT_EQ(font.glyph('A').segment_count, 3u);
  EXPECT_EQ(font.glyph(kLineCodeSymbolA).segment_count, 6u);
  EXPECT_EQ(font.glyph(' ').segment_count, 0u);
  // No end marker among the 22 slots: the count stops at the record's end.
  EXPECT_EQ(font.glyph('Z').segment_count, uint32_t(kLineGlyphSegments));
  for (const LineGlyph& g : font.records) EXPECT_EQ(g.code >> 8, 0u);
  EXPECT_EQ(font.glyph('V').code, uint32_t('V'));
  EXPECT_EQ(line_font_full_size['V'], 1);
  EXPECT_EQ(line_font_glyph_index['v'], line_font_glyph_index['V']);
  EXPECT_EQ(line_font_full_size['v'], 0);
  EXPECT_EQ(line_font_glyph_index['Q'], 0);  // no glyph of its own
  EXPECT_EQ(line_font_glyph_index['q'], 0);
  EXPECT_EQ(line_font_full_size['Q'], 1);
  // Accented lower-case letters take their capital's glyph, small.
  EXPECT_EQ(line_font_glyph_index[233], line_font_glyph_index[201]);
  EXPECT_NE(line_font_glyph_index[201], 0);
  EXPECT_EQ(line_font_full_size[233], 0);
  EXPECT_EQ(line_font_full_size[240], 1);
  line_font_alias_small_capital('L', 'T');
  EXPECT_EQ(line_font_glyph_index['L'], line_font_glyph_index['T']);
  EXPECT_EQ(line_font_full_size['L'], 0);
}

TEST(LineFont, EveryKerningPairReplacesTheGap) {
  FixtureLineFont font;
  const LineFontMetrics& m = line_font_metrics;
  for (const LineKerningPair& pair : kLineKerningPairs) {
    const std::string text{char(pair.c), char(pair.next)};
    const float gap = m.kerning[pair.gap - 1];
    const float second = pair.next == kLineCodeStyleB ? 0.0f : w(pair.next);
    SCOPED_TRACE(text);
    EXPECT_EQ(vector_text_width(text.c_str()), std::fma(w(pair.c), 1.0f, gap) + second);
    // Lower-case letters fold before the look-up and are small.
    if (pair.next != kLineCodeStyleB) {
      const std::string lower{char(pair.c + 32), char(pair.next + 32)};
      EXPECT_EQ(vector_text_width(lower.c_str()), std::fma(w(pair.c), m.small_scale, gap) + w(pair.next) * m.small_scale);
    }
  }
  // A pair the table lacks takes the letter gap.
  EXPECT_EQ(vector_text_width("VV"), std::fma(w('V'), 1.0f, m.letter_gap) + w('V'));
  line_font_kerning_off = 1;
  EXPECT_EQ(vector_text_width("AV"), std::fma(w('A'), 1.0f, m.letter_gap) + w('V'));
  line_font_kerning_off = 0;
}

TEST(LineFont, WidthsFollowTheAdvanceRule) {
  FixtureLineFont font;
  const LineFontMetrics& m = line_font_metrics;
  const float g = m.letter_gap, s = m.small_scale;
  const float k3 = m.kerning[2];
  struct Case {
    std::string text;
    float width;
  };
  const Case cases[] = {
      {"", 0.0f},
      {"A", w('A')},  // no gap after the last character
      {"a", w('A') * s},
      {"\x04\x07\x04\x07\x07", 0.0f},
      {"A\x04V", std::fma(w('A'), 1.0f, g) + 0.0f + w('V')},  // A before code 4 is no pair
      {"A\x03", std::fma(w('A'), 1.0f, g) + w(kLineCodeSymbolA)},
      {"AVA", (std::fma(w('A'), 1.0f, k3) + std::fma(w('V'), 1.0f, k3)) + w('A')},
      {"Av", std::fma(w('A'), 1.0f, k3) + w('V') * s},
      // Bytes above 127 are never folded or kerned; 233 is small.
      {"\xE9V", std::fma(w(201), s, g) + w('V')},
      {"A\xC1", std::fma(w('A'), 1.0f, g) + w(0)},
      {"\xC1", w(0)},
      {" ", w(' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(vector_text_width(c.text.c_str()), c.width);
    EXPECT_EQ(line_text_width_n(c.text.c_str(), int32_t(c.text.size())), c.width);
  }
  EXPECT_EQ(vector_text_width(nullptr), 0.0f);
  // The first n bytes only: no gap and no pair with the byte after them.
  EXPECT_EQ(line_text_width_n("AV", 1), w('A'));
  EXPECT_EQ(line_text_width_n("AV", 0), 0.0f);
  EXPECT_EQ(line_text_width_n("AV", -3), 0.0f);
  // A terminator inside n ends the text.
  EXPECT_EQ(line_text_width_n("A", 40), w('A'));
}

TEST(LineFont, StyleCodesToggleTheirBitsAndAdvanceNothing) {
  FixtureLineFont font;
  uint32_t style = 0;
  EXPECT_EQ(line_char_advance(kLineCodeStyleA, 'A', &style), 0.0f);
  EXPECT_EQ(style, 1u);
  EXPECT_EQ(line_char_advance(kLineCodeStyleB, 0, &style), 0.0f);
  EXPECT_EQ(style, 3u);
  EXPECT_EQ(line_char_advance(kLineCodeStyleA, 0, &style), 0.0f);
  EXPECT_EQ(style, 2u);
  // Other characters leave the bits and measure the same either way.
  EXPECT_EQ(line_char_advance('A', 'V', &style), std::fma(w('A'), 1.0f, line_font_metrics.kerning[2]));
  EXPECT_EQ(style, 2u);
}

TEST(LineFont, TheBuiltInTableHasItsGlyphsAndAliases) {
  line_font_init();
  EXPECT_EQ(line_font_glyph_count, kLineGlyphCount);
  std::set<uint32_t> codes;
  for (int32_t i = 0; i < kLineGlyphCount; ++i) {
    const LineGlyph& g = line_font_builtin_glyphs[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(codes.insert(g.code).second);
    EXPECT_LT(g.segment_count, uint32_t(kLineGlyphSegments));  // room for the end marker
    EXPECT_GT(g.width, 0.0f);
    for (uint32_t k = 0; k < g.segment_count; ++k) {
      const LineSegment& s = g.segments[k];
      for (float v : {s.x1, s.x2}) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
      for (float v : {s.y1, s.y2}) EXPECT_TRUE(v >= 0.0f && v <= 1.125f);
    }
  }
  EXPECT_EQ(line_font_builtin_glyphs[0].code, 0u);
  for (int c = 32; c < 127; ++c) {
    if (c >= 'a' && c <= 'z') continue;
    EXPECT_EQ(line_font_glyph_of(c).code, uint32_t(c)) << c;
  }
  for (int c = '0'; c <= '9'; ++c) EXPECT_GT(line_font_glyph_of(c).segment_count, 0u) << c;
  for (const LineAliasRange& r : kLineAliasRanges)
    for (int k = 0; k < r.count; ++k) {
      EXPECT_EQ(line_font_glyph_of(r.capital + k).code, uint32_t(r.capital + k));
      EXPECT_EQ(line_font_glyph_index[r.lower + k], line_font_glyph_index[r.capital + k]);
      EXPECT_EQ(line_font_full_size[r.lower + k], 0);
    }
  EXPECT_EQ(line_font_glyph_of(kLineCodeSymbolA).segment_count, 6u);
  EXPECT_EQ(line_font_glyph_of(kLineCodeSymbolB).segment_count, 8u);
  for (int c : {240, 247, 253, 254, 255, 154, 158}) EXPECT_EQ(line_font_full_size[c], 1) << c;
}

}  // namespace
}  // namespace vantor
