/*
 * Measures text in a font of line segments, using 256-entry tables that map a character byte to
 * its glyph record and tell whether it is drawn at full size. line_font_init builds those tables
 * from the current records and metrics, so it has to run before any measuring and again after
 * line_font_install. The width functions then add up line_char_advance, passing each character
 * with its successor.
 */
#include "core/text/line_font.h"

#include <cmath>

namespace vantor {

LineGlyph* line_font_glyphs = line_font_builtin_glyphs;
int32_t line_font_glyph_count = kLineGlyphCount;
LineFontMetrics line_font_metrics;
uint8_t line_font_glyph_index[256];
uint8_t line_font_full_size[256];
uint8_t line_font_kerning_off = kLineKerningOffAtLoad;

void line_font_install(LineGlyph* records, int32_t count, const LineFontMetrics& metrics) {
  if (records == nullptr) {
    line_font_glyphs = line_font_builtin_glyphs;
    line_font_glyph_count = kLineGlyphCount;
    line_font_metrics = LineFontMetrics{};
    return;
  }
  line_font_glyphs = records;
  line_font_glyph_count = count;
  line_font_metrics = metrics;
}

void line_font_init() {
  for (int c = 0; c < 256; ++c) {
    line_font_full_size[c] = 1;
    line_font_glyph_index[c] = 0;
  }
  const float threshold = line_font_metrics.end_marker_threshold;
  for (int32_t i = 0; i < line_font_glyph_count; ++i) {
    LineGlyph& glyph = line_font_glyphs[i];
    // A record without an end marker stops at its last slot.
    uint32_t count = 0;
    while (count < uint32_t(kLineGlyphSegments) && !(glyph.segments[count].x1 < threshold)) ++count;
    glyph.segment_count = count;
    const uint32_t code = glyph.code & 0xFFu;
    glyph.code = code;
    // A later record with the same code wins. Codes without a record keep index 0 and so measure
    // as the first record.
    line_font_glyph_index[code] = uint8_t(i);
    if (code >= 'A' && code <= 'Z') {
      line_font_glyph_index[code + 32] = uint8_t(i);
      line_font_full_size[code + 32] = 0;
    }
  }
  // Runs after the records, because each alias copies the index its capital has by then.
  for (const LineAliasRange& range : kLineAliasRanges)
    for (int32_t k = 0; k < range.count; ++k) line_font_alias_small_capital(range.lower + k, range.capital + k);
}

void line_font_alias_small_capital(int32_t code, int32_t source) {
  line_font_glyph_index[uint8_t(code)] = line_font_glyph_index[uint8_t(source)];
  line_font_full_size[uint8_t(code)] = 0;
}

const LineGlyph& line_font_glyph_of(int32_t c) { return line_font_glyphs[line_font_glyph_index[uint8_t(c)]]; }

float line_char_advance(int32_t c, int32_t next, uint32_t* style) {
  if (c == kLineCodeStyleA) {
    *style ^= 1u;
    return 0.0f;
  }
  if (c == kLineCodeStyleB) {
    *style ^= 2u;
    return 0.0f;
  }
  float scale = 1.0f;
  float spacing = line_font_metrics.letter_gap;
  if (c >= 'a' && c <= 'z') {
    c -= 32;
    scale = line_font_metrics.small_scale;
  } else if (line_font_full_size[uint8_t(c)] == 0) {
    scale = line_font_metrics.small_scale;
  }
  // Both characters are folded to capitals, so one kerning pair serves either case; next does not
  // affect the scale.
  if (next >= 'a' && next <= 'z') next -= 32;
  bool kerned = false;
  if (line_font_kerning_off == 0) {
    for (const LineKerningPair& pair : kLineKerningPairs) {
      if (pair.c == c && pair.next == next) {
        spacing = line_font_metrics.kerning[pair.gap - 1];
        kerned = true;
        break;
      }
    }
  }
  // The last character gets no gap unless a pair matched. Width 10 at scale 0.5 with gap 2
  // advances 7 inside a text and 5 at its end; the gap itself is not scaled.
  if (!kerned && next == 0) spacing = 0.0f;
  return std::fma(line_font_glyph_of(c).width, scale, spacing);
}

float line_text_width_n(const char* text, int32_t n) {
  float total = 0.0f;
  if (text == nullptr) return total;
  uint32_t style = 0;
  for (int32_t i = 0; i < n && text[i] != 0; ++i) {
    // The nth character counts as the last even when the text goes on, so the widths of two pieces
    // can add up to less than the whole by the gap between them.
    const int32_t next = i + 1 < n ? int32_t(int8_t(text[i + 1])) : 0;
    total = total + line_char_advance(int8_t(text[i]), next, &style);
  }
  return total;
}

float vector_text_width(const char* text) {
  if (text == nullptr || text[0] == 0) return 0.0f;
  float total = 0.0f;
  uint32_t style = 0;
  for (const char* p = text; *p != 0; ++p) total = total + line_char_advance(int8_t(p[0]), int8_t(p[1]), &style);
  return total;
}

}  // namespace vantor
