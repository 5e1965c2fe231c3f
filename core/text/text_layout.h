// Bitmap text layout: the text context the layout works in, the parameters
// a text element fills, line breaking with wrap, cut and ellipsis, and the
// line and glyph emitters that either grow the measured bounds or append a
// glyph quad and its outline quad to the draw-command pools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text/font_stack.h"
#include "core/text/text_drawing.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// The parameters of one measurement or drawing, on the caller's stack.
struct TextParams {
  const char* string;
  Mat44 matrix;
  float offset_x;
  float offset_y;
  uint32_t layout_word;
  int32_t halign;       // 0 left, 1 right, 2 centred
  float font_word0;     // glyph scale
  float line_width;     // where lines wrap
  float fixed_advance;  // a tab's step
  Vec4 colour;
  Vec4 colour2;  // second colour of every glyph quad
  Vec4 colour3;  // outline colour
  float font_word1;  // extra advance after every glyph
  uint8_t truncate;  // one line at most, ended by an ellipsis when it overflows
  uint8_t markup;    // first build option of the font's layout
  int32_t font_word2;  // horizontal inset
  int32_t font_word3;  // vertical inset
  float font_word4;
  float font_word5;    // line spacing; 0 or less: no vertical bounds
  int32_t char_limit;  // second build option of the font's layout
};

void text_params_init(TextParams* params);

struct TextPoint {
  float x, y;
};
struct TextBounds {
  TextPoint min, max;
};

struct TextRenderContext {
  NameStack* font_stack;  // the current font is its current value
  Mat44 transform;
  float pen_x, pen_y;
  float scale;
  uint32_t layout_word;
  uint32_t alignment;  // 1 right, 2 centred, else left
  float fixed_advance;
  Vec4 colour;
  float spacing;
  uint8_t measure;  // non-zero: grow bounds, draw nothing
  TextBounds bounds;
};

// Non-zero stops every layout once its glyphs are built.
extern uint8_t text_layout_switch;
// Set while every keyed text is run through the layout to collect its
// glyphs; the probe flag is cleared before each such measure.
extern uint8_t text_layout_collecting;
extern uint8_t text_layout_probe;

// transform identity, colour white, measure 0.
void text_draw_record_init(TextRenderContext* context);
// Allocates a context with those defaults into *holder (null when the
// allocation fails).
void text_context_create(TextRenderContext** holder);
// Stores the registered font stack into the holder's context.
void text_context_attach_font_stack(TextRenderContext** holder);

// Lays out params' text with the current font. With measure null each line
// goes to text_line_emit; otherwise only {widest line, total height} grow.
void text_layout(TextRenderContext* context, const void* render_state, const TextParams* params, float* measure,
                 uint8_t measure_mode);
// Measures with the interface's default render state: out = min x, min y,
// max x, max y.
float* text_measure(float* out, TextRenderContext** holder, const TextParams* params);
void text_draw(TextRenderContext** holder, const void* render_state, const TextParams* params);
// The glyph quads a draw made and everything they were made from. The
// matrix and the colours are not among it: they go with the quads as the
// request holds them at each draw. A draw of the same glyphs from the same
// request, page and pen sends the kept quads again without breaking lines.
inline constexpr size_t kTextQuadKeyWords = 11;
struct TextQuadMemo {
  bool valid = false;
  std::vector<Glyph*> runs;
  void* page = nullptr;
  uint32_t key[kTextQuadKeyWords] = {};
  float pen_x = 0.0f, pen_y = 0.0f;  // where the draw left the context's pen
  int32_t lines = 0;
  std::vector<KeptGlyphQuads> glyphs;
};

// text_draw with the glyphs a layout of the same string, font, markup and
// character limit built before: the font is not asked for them again. With
// a memo, the quads it keeps are sent again while nothing they were made
// from changed, else made and kept. The caller drops the memo (valid false)
// when glyphs it already named may have changed in place.
void text_draw_runs(TextRenderContext** holder, const void* render_state, const TextParams* params,
                    const std::vector<Glyph*>& runs, TextQuadMemo* memo = nullptr);
// The glyphs the last text_layout or text_measure built; the next layout
// takes them.
const std::vector<Glyph*>& text_layout_runs();

void text_line_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                    const std::vector<Glyph*>& glyphs, float line_width);
void text_glyph_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                     const Glyph* glyph, TextPoint* pen, const Vec4* colour, float scale);
float text_line_align_offset(const TextRenderContext* context, float width);
void text_bounds_extend(TextPoint* min, TextPoint* max, float x, float y);
void text_bounds_set_lines(TextRenderContext* context, float extent, float line_height, int32_t lines);
// The pen at position, each coordinate snapped to a whole pixel (never away
// from zero below the threshold).
void text_snap_position(TextRenderContext* context, const TextPoint* position);
void vec4_copy(Vec4* destination, const Vec4* source);

void text_noop_a();
void text_noop_b();
void text_noop_c();

}  // namespace vantor
