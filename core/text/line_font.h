// The line font: glyphs made of straight segments, the character tables
// that map a text byte to its glyph and size, the kerning switch, and the
// advance rule every measuring and drawing run of this font uses. Texts are
// single-byte Windows-1252 strings; lower-case letters are drawn as small
// capitals. Inline codes: 3 and 5 two-part symbols, 4 and 7 style toggles.
#pragma once

#include <cstdint>

#include "core/text/text_constants.h"

namespace vantor {

struct LineSegment {
  float x1, y1, x2, y2;  // x in glyph widths, y in text heights (down)
};

struct LineGlyph {
  uint32_t code;  // the character in its low 8 bits; set-up clears the rest
  float width;    // the advance, and the unit of the segments' x
  LineSegment segments[kLineGlyphSegments];  // used ones first, then an end marker
  uint32_t segment_count;                    // filled by set-up
};

// The font's metrics; the built-in font's are the constants of
// text_constants.h.
struct LineFontMetrics {
  float letter_gap = kLineLetterGap;                                  // G
  float small_scale = kLineSmallScale;                                // S
  float kerning[4] = {kLineKernAY, kLineKernAT, kLineKernAV, kLineKernLT};  // K1-K4
  float raise = kLineRaise;                                           // C1
  float end_marker_threshold = kLineEndMarkerThreshold;
  float half_width_3d = kLine3dHalfWidth;
  float outline_side = kLineOutlineSide;             // W1
  float outline_half_width = kLineOutlineHalfWidth;  // W2
};

// The glyph records (the built-in table of kLineGlyphCount unless another
// font was installed) and the font's metrics.
extern LineGlyph* line_font_glyphs;
extern int32_t line_font_glyph_count;
extern LineFontMetrics line_font_metrics;
// Indexed by the byte as unsigned: its glyph, and 1 full size / 0 small.
extern uint8_t line_font_glyph_index[256];
extern uint8_t line_font_full_size[256];
// Non-zero switches the kerning pairs off.
extern uint8_t line_font_kerning_off;

// The 123 built-in records.
extern LineGlyph line_font_builtin_glyphs[kLineGlyphCount];

// Puts another set of records and metrics in place of the built-in font
// (records null restores it); line_font_init must run afterwards.
void line_font_install(LineGlyph* records, int32_t count, const LineFontMetrics& metrics);

// Fills the tables from the records; counts each glyph's segments.
void line_font_init();
// code takes the glyph of source and becomes small.
void line_font_alias_small_capital(int32_t code, int32_t source);
// The distance from c's origin to next's, in font units; codes 4 and 7
// toggle style bits 0 and 1 and advance nothing. c and next are text bytes
// sign-extended.
float line_char_advance(int32_t c, int32_t next, uint32_t* style);
// The width of the first n bytes (the text ends earlier at a terminator).
float line_text_width_n(const char* text, int32_t n);
// The width of a zero-terminated text; 0 for an empty or null one.
float vector_text_width(const char* text);

// The glyph a text byte is drawn with.
const LineGlyph& line_font_glyph_of(int32_t c);

}  // namespace vantor
