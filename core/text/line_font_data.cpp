// The built-in line font's 123 glyphs, written as strokes on an 8 x 8 grid:
// a point is two digits, x then y (y grows downwards, 8 is the base line,
// 9 dips below it), points of one stroke are joined in order and '|' starts
// a new stroke. Accented capitals draw their letter shrunk into the lower
// three quarters of the cell, below the accent.
#include "core/text/line_font.h"

#include <stdexcept>

namespace vantor {

namespace {

// One part of a glyph: a stroke string and how its y digits map onto the cell; x is left as it is.
// A null text marks an absent part, as the defaults of b and c in glyph do.
struct Strokes {
  const char* text = nullptr;
  float y_offset = 0.0f;  // in grid units
  float y_scale = 1.0f;
};

// The full cell: digit 8 lands on 1.0, the base line, and 9 on 1.125. The two variants below keep
// 8 on the base line as well: 2 + 0.75 * 8 = 8 and 3 + 0.625 * 8 = 8.
constexpr Strokes plain(const char* text) { return {text, 0.0f, 1.0f}; }
// The letter of an accented capital, below its accent.
constexpr Strokes lowered(const char* text) { return {text, 2.0f, 0.75f}; }
// The letter of an accented small letter that has a glyph of its own.
constexpr Strokes small(const char* text) { return {text, 3.0f, 0.625f}; }

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Appends one part's segments from slot used on and moves used forward, so the parts of a glyph
// follow one another in call order. That order matters for the two-part symbols, whose later
// segments vector_draw_char sends to another batch by index.
constexpr void add_strokes(LineGlyph& g, uint32_t& used, const Strokes& s) {
  if (s.text == nullptr) return;
  // Starts false in each call, so the first point of a part is never joined to the last point of
  // the part before.
  bool have_point = false;
  float px = 0.0f, py = 0.0f;
  for (const char* p = s.text; *p != 0; ++p) {
    if (*p == ' ') continue;
    // Lifts the pen: the next point is stored without a line to it. "20 22 | 60 62" gives two
    // segments; without the bar it would give three.
    if (*p == '|') {
      have_point = false;
      continue;
    }
    // At a lone last digit p[1] is the terminator, which is no digit, so the check fails before
    // the scan can step past the end. The table is constinit, so a throw reached while building it
    // is a compile error.
    if (!is_digit(p[0]) || !is_digit(p[1])) throw std::logic_error("a point is two digits");
    const float x = float(p[0] - '0') / 8.0f;
    // Scaled first, then shifted, then brought from the grid of 8 to a text height of 1. In a
    // lowered letter digit 0 gives (2 + 0) / 8 = 0.25 and digit 4 gives (2 + 3) / 8 = 0.625.
    const float y = (s.y_offset + s.y_scale * float(p[1] - '0')) / 8.0f;
    ++p;
    // The first point of a stroke only sets the start, so n points make n - 1 segments: kA, with
    // strokes of three and two points, has three.
    if (have_point) {
      // One slot stays free for the end marker.
      if (used + 1 >= uint32_t(kLineGlyphSegments)) throw std::logic_error("too many segments");
      g.segments[used++] = {px, py, x, y};
    }
    px = x;
    py = y;
    have_point = true;
  }
}

constexpr LineGlyph glyph(uint32_t code, float width, Strokes a, Strokes b = {}, Strokes c = {}) {
  LineGlyph g{};
  g.code = code;
  g.width = width;
  uint32_t used = 0;
  add_strokes(g, used, a);
  add_strokes(g, used, b);
  add_strokes(g, used, c);
  // Marks the slots after the last segment. add_strokes keeps used below kLineGlyphSegments, so
  // even the fullest glyph ends in a marker, and a blank such as the space has one in slot 0.
  for (uint32_t k = used; k < uint32_t(kLineGlyphSegments); ++k) g.segments[k] = {kLineEndMarker, 0.0f, 0.0f, 0.0f};
  // Zero until line_font_init counts the segments; the drawers loop up to this number, so before
  // that call the glyph shows nothing.
  g.segment_count = 0;
  return g;
}

// Letters that accented forms reuse.
constexpr const char kA[] = "08 40 88 | 25 65";
constexpr const char kC[] = "82 60 20 02 06 28 68 86";
// The stem stands at x 1, not at 0 as in the plain D, so that the short bar "04 34" of glyphs 208
// and 240 crosses it.
constexpr const char kD[] = "10 18 58 86 82 50 10";
constexpr const char kE[] = "80 00 08 88 | 04 64";
constexpr const char kI[] = "40 48 | 20 60 | 28 68";
constexpr const char kN[] = "08 00 88 80";
// Ends on its first point, which closes the outline: nine points, eight segments. The zero, the Q
// and several signs add their inner marks as a second part.
constexpr const char kO[] = "20 60 82 86 68 28 06 02 20";
constexpr const char kS[] = "81 60 20 01 03 24 64 85 87 68 28 07";
constexpr const char kU[] = "00 06 28 68 86 80";
constexpr const char kY[] = "00 44 80 | 44 48";
constexpr const char kZ[] = "00 80 08 88";

// Accents, in the top quarter of the cell.
constexpr Strokes kGrave = plain("30 51");
// The accents stay unscaled and use only the y digits 0 and 1. They end at 1/8 of the height,
// while a lowered letter starts at 2/8 and a small one at 3/8, which keeps a gap between the two.
constexpr Strokes kAcute = plain("31 50");
constexpr Strokes kCircumflex = plain("21 40 61");
constexpr Strokes kTilde = plain("11 30 51 70");
constexpr Strokes kDiaeresis = plain("20 21 | 60 61");
constexpr Strokes kRing = plain("30 50 51 31 30");
constexpr Strokes kCaron = plain("20 41 60");

// Widths in font units, which also scale x, so a narrow glyph squeezes the same digits 0 to 8: the
// bars of kI, from 2 to 6, span 0.09375 to 0.28125 at a width of 0.375.
constexpr float kWide = 0.75f;
constexpr float kCap = 0.625f;
constexpr float kNarrow = 0.375f;
constexpr float kThin = 0.25f;

}  // namespace

// Built at compile time, yet not const, since set-up writes into the records. One entry more than
// kLineGlyphCount is a compile error, but one fewer leaves a zeroed record with code 0 and width
// 0, so the constant has to change along with the list.
constinit LineGlyph line_font_builtin_glyphs[kLineGlyphCount] = {
    // Glyph 0: what a character without a glyph of its own shows.
    glyph(0, kCap, plain("00 80 88 08 00 | 00 88")),
    // The two-part symbols: a frame, then an inner mark in the second colour.
    glyph(kLineCodeSymbolA, 0.875f, plain("00 80 88 08 00 | 22 66 | 62 26")),
    glyph(kLineCodeSymbolB, 0.875f, plain("40 83 68 28 03 40 | 42 66 26 42")),
    glyph(' ', 0.5f, plain("")),
    glyph('!', kThin, plain("40 45 | 47 48")),
    glyph('"', kNarrow, plain("20 22 | 60 62")),
    glyph('#', kCap, plain("30 28 | 70 68 | 03 83 | 05 85")),
    glyph('$', kCap, plain(kS), plain("40 48")),
    glyph('%', kCap, plain("08 80 | 00 20 22 02 00 | 66 86 88 68 66")),
    glyph('&', kCap, plain("88 12 11 20 40 51 52 05 07 28 48 85")),
    glyph('\'', kThin, plain("40 42")),
    glyph('(', kNarrow, plain("60 22 26 68")),
    glyph(')', kNarrow, plain("20 62 66 28")),
    glyph('*', kCap, plain("41 47 | 12 76 | 72 16")),
    glyph('+', kCap, plain("42 46 | 14 74")),
    glyph(',', kThin, plain("47 48 29")),
    glyph('-', kCap, plain("14 74")),
    glyph('.', kThin, plain("47 48")),
    glyph('/', kCap, plain("80 08")),
    glyph('0', kCap, plain(kO), plain("26 62")),
    glyph('1', kCap, plain("22 40 48 | 28 68")),
    glyph('2', kCap, plain("02 20 60 82 83 08 88")),
    glyph('3', kCap, plain("01 20 60 81 83 64 34 | 64 85 87 68 28 07")),
    glyph('4', kCap, plain("60 06 86 | 60 68")),
    glyph('5', kCap, plain("80 00 03 63 84 86 68 08")),
    glyph('6', kCap, plain("70 20 02 06 28 68 86 85 64 04")),
    glyph('7', kCap, plain("00 80 38")),
    glyph('8', kCap, plain("20 60 81 83 64 24 03 01 20 | 24 05 07 28 68 87 85 64")),
    glyph('9', kCap, plain("84 24 03 01 20 60 82 86 68 18")),
    glyph(':', kThin, plain("42 43 | 47 48")),
    glyph(';', kThin, plain("42 43 | 47 48 29")),
    glyph('<', kCap, plain("71 14 77")),
    glyph('=', kCap, plain("13 73 | 15 75")),
    glyph('>', kCap, plain("11 74 17")),
    glyph('?', kCap, plain("01 20 60 81 83 44 45 | 47 48")),
    glyph('@', kWide, plain("64 43 24 45 66 63 | 66 86 82 60 20 02 06 28 78")),
    glyph('A', kCap, plain(kA)),
    glyph('B', kCap, plain("08 00 60 72 64 04 | 64 86 68 08")),
    glyph('C', kCap, plain(kC)),
    glyph('D', kCap, plain("00 08 58 86 82 50 00")),
    glyph('E', kCap, plain(kE)),
    glyph('F', kCap, plain("80 00 08 | 04 64")),
    glyph('G', kCap, plain("82 60 20 02 06 28 68 86 84 44")),
    glyph('H', kCap, plain("00 08 | 80 88 | 04 84")),
    glyph('I', kNarrow, plain(kI)),
    glyph('J', kCap, plain("80 86 68 28 06")),
    glyph('K', kCap, plain("00 08 | 80 04 88")),
    glyph('L', kCap, plain("00 08 88")),
    glyph('M', kWide, plain("08 00 44 80 88")),
    glyph('N', kCap, plain(kN)),
    glyph('O', kCap, plain(kO)),
    glyph('P', kCap, plain("08 00 60 81 83 64 04")),
    glyph('Q', kCap, plain(kO), plain("55 88")),
    glyph('R', kCap, plain("08 00 60 81 83 64 04 | 44 88")),
    glyph('S', kCap, plain(kS)),
    glyph('T', kCap, plain("00 80 | 40 48")),
    glyph('U', kCap, plain(kU)),
    glyph('V', kCap, plain("00 48 80")),
    glyph('W', kWide, plain("00 28 44 68 80")),
    glyph('X', kCap, plain("00 88 | 80 08")),
    glyph('Y', kCap, plain(kY)),
    glyph('Z', kCap, plain(kZ)),
    glyph('[', kNarrow, plain("60 20 28 68")),
    glyph('\\', kCap, plain("00 88")),
    glyph(']', kNarrow, plain("20 60 68 28")),
    glyph('^', kCap, plain("23 40 63")),
    glyph('_', kCap, plain("08 88")),
    glyph('`', kNarrow, plain("30 52")),
    glyph('{', kNarrow, plain("60 41 43 24 45 47 68")),
    glyph('|', kThin, plain("40 48")),
    glyph('}', kNarrow, plain("20 41 43 64 45 47 28")),
    glyph('~', kCap, plain("15 33 55 73")),
    // Windows-1252 letters and signs.
    glyph(128, kCap, plain("82 60 30 12 16 38 68 86 | 03 53 | 05 55")),  // euro
    glyph(138, kCap, lowered(kS), kCaron),
    glyph(140, kWide, plain("40 20 02 06 28 48 | 40 48 | 40 80 | 48 88 | 44 74")),  // OE
    glyph(142, kCap, lowered(kZ), kCaron),
    glyph(154, kCap, small(kS), kCaron),
    glyph(158, kCap, small(kZ), kCaron),
    glyph(159, kCap, lowered(kY), kDiaeresis),
    glyph(161, kThin, plain("40 41 | 43 48")),
    glyph(162, kCap, plain("72 32 23 25 36 76 | 51 57")),
    glyph(163, kCap, plain("71 60 40 31 38 | 08 88 | 14 54")),
    glyph(165, kCap, plain(kY), plain("24 64 | 26 66")),
    glyph(169, kCap, plain(kO), plain("63 52 32 23 25 36 56 65")),      // copyright
    glyph(171, kCap, plain("41 14 47 | 81 54 87")),
    glyph(174, kCap, plain(kO), plain("36 32 52 63 54 34 | 54 66")),   // registered
    glyph(176, kNarrow, plain("30 50 61 62 53 33 22 21 30")),         // degree
    glyph(187, kCap, plain("01 34 07 | 41 74 47")),
    glyph(191, kCap, plain("87 68 28 07 05 44 43 | 41 40")),
    glyph(192, kCap, lowered(kA), kGrave),
    glyph(193, kCap, lowered(kA), kAcute),
    glyph(194, kCap, lowered(kA), kCircumflex),
    glyph(195, kCap, lowered(kA), kTilde),
    glyph(196, kCap, lowered(kA), kDiaeresis),
    glyph(197, kCap, lowered(kA), kRing),
    glyph(198, kWide, plain("08 40 80 | 40 48 88 | 25 45 | 44 74")),  // AE
    glyph(199, kCap, plain(kC), plain("48 49 39")),
    glyph(200, kCap, lowered(kE), kGrave),
    glyph(201, kCap, lowered(kE), kAcute),
    glyph(202, kCap, lowered(kE), kCircumflex),
    glyph(203, kCap, lowered(kE), kDiaeresis),
    glyph(204, kNarrow, lowered(kI), kGrave),
    glyph(205, kNarrow, lowered(kI), kAcute),
    glyph(206, kNarrow, lowered(kI), kCircumflex),
    glyph(207, kNarrow, lowered(kI), kDiaeresis),
    glyph(208, kCap, plain(kD), plain("04 34")),
    glyph(209, kCap, lowered(kN), kTilde),
    glyph(210, kCap, lowered(kO), kGrave),
    glyph(211, kCap, lowered(kO), kAcute),
    glyph(212, kCap, lowered(kO), kCircumflex),
    glyph(213, kCap, lowered(kO), kTilde),
    glyph(214, kCap, lowered(kO), kDiaeresis),
    glyph(215, kCap, plain("22 66 | 62 26")),
    glyph(216, kCap, plain(kO), plain("17 71")),
    glyph(217, kCap, lowered(kU), kGrave),
    glyph(218, kCap, lowered(kU), kAcute),
    glyph(219, kCap, lowered(kU), kCircumflex),
    glyph(220, kCap, lowered(kU), kDiaeresis),
    glyph(221, kCap, lowered(kY), kAcute),
    glyph(222, kCap, plain("00 08 | 02 62 83 85 66 06")),
    glyph(223, kCap, plain("08 02 20 50 71 72 54 | 54 75 77 58 38")),
    glyph(240, kCap, small(kD), small("04 34")),
    glyph(247, kCap, plain("14 74 | 41 42 | 46 47")),
};

}  // namespace vantor
