/*
 * Breaks a text's glyphs into lines and either grows a bounding box or sends a glyph quad and its
 * outline quad to the installed drawing. Control runs from text_draw, text_measure or
 * text_draw_runs into layout, which hands lines to emit, line_emit and glyph_emit;
 * context->measure decides at the last step between bounds and drawing. Layouts share two static
 * glyph lists and leave their pen, colour and bounds in the caller's context. text_draw_runs can
 * skip the line breaking and resend the quads kept in a memo.
 */
#include "core/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/text/text_constants.h"
#include "core/text/text_drawing.h"
#include "platform/maths/fma_paths.h"
#include "platform/system/exit_table.h"

namespace vantor {

uint8_t text_layout_switch = kTextLayoutSwitchAtLoad;
uint8_t text_layout_collecting = 0;
uint8_t text_layout_probe = 0;

namespace {

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool is_white(const Glyph* g) { return (g->flags & kGlyphWhite) != 0; }

// The whole text's glyphs and the current line's, kept for the program's
// run: layouts are not reentrant.
// Built at the first layout that needs them; their exit thunks free the
// storage (the glyphs are not theirs).
constinit FirstUseObject<std::vector<Glyph*>> g_text_items("markup_layout_list_a");
constinit FirstUseObject<std::vector<Glyph*>> g_line_items("markup_layout_list_b");
std::vector<Glyph*>& text_items() { return g_text_items.get(); }
std::vector<Glyph*>& line_items() { return g_line_items.get(); }

// Sums (advance + tracking) * scale, with the tracking counted after the last glyph too: advances
// 10 and 12 with scale 2 and tracking 1 give 48. The alignment offset is taken from this width.
VANTOR_FMA_BODY float line_width_of(Glyph* const* line, size_t count, float scale, float tracking) {
  float width = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    width = std::fma(line[i]->advance, scale, width);
    width = std::fma(tracking, scale, width);
  }
  return width;
}

}  // namespace

namespace {
// Every request starts as this one: one block copy rather than a store a field.
constexpr TextParams default_params() {
  TextParams p{};
  p.string = nullptr;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) p.matrix.m[r][c] = r == c ? 1.0f : 0.0f;
  p.offset_x = 0.0f;
  p.offset_y = 0.0f;
  p.layout_word = 0;
  p.halign = 0;
  p.font_word0 = 1.0f;
  p.line_width = kTextDefaultLineWidth;
  p.fixed_advance = kTextFixedAdvanceDefault;
  p.colour = {1.0f, 1.0f, 1.0f, 1.0f};
  p.colour2 = {1.0f, 1.0f, 1.0f, 1.0f};
  p.colour3 = {1.0f, 1.0f, 1.0f, 1.0f};
  p.font_word1 = 0.0f;
  p.truncate = 0;
  p.markup = 1;
  p.font_word2 = 0;
  p.font_word3 = 0;
  p.font_word4 = 0.0f;
  p.font_word5 = 0.0f;
  p.char_limit = -1;
  return p;
}
constexpr TextParams kDefaultParams = default_params();
}  // namespace

void text_params_init(TextParams* p) { *p = kDefaultParams; }

void text_draw_record_init(TextRenderContext* c) {
  mat44_identity(&c->transform);
  c->colour = kWhite;
  c->measure = 0;
}

// The braces value-initialise the context, so font_stack is null and pen, scale and bounds are
// zero until the attach call and a layout fill them. holder itself must not be null, since it is
// written in either case.
void text_context_create(TextRenderContext** holder) {
  auto* context = new (std::nothrow) TextRenderContext{};
  if (context) text_draw_record_init(context);
  *holder = context;
}

void text_context_attach_font_stack(TextRenderContext** holder) {
  if (holder == nullptr || *holder == nullptr) return;
  font_stack_get(&(*holder)->font_stack);
}

void text_snap_position(TextRenderContext* context, const TextPoint* position) {
  // trunc goes towards zero, so for a negative v the difference is zero or below: with a threshold
  // of zero or more, -2.7 becomes -2. A positive v goes up by one once its fraction passes the
  // threshold.
  auto snap = [](float v) {
    float n = std::trunc(v);
    if (v - n > kTextSnapThreshold) n = n + 1.0f;
    return n;
  };
  context->pen_x = snap(position->x);
  context->pen_y = snap(position->y);
}

void vec4_copy(Vec4* destination, const Vec4* source) { *destination = *source; }

// Passing a null measure with mode 1 sends the lines on to line_emit, where each glyph grows
// context->bounds; a non-null measure would stop at the line widths and never reach the glyphs. A
// missing context or a null string gives four zeros.
float* text_measure(float* out, TextRenderContext** holder, const TextParams* params) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (holder == nullptr || *holder == nullptr) return out;
  TextRenderContext* context = *holder;
  TextDrawing& d = text_drawing();
  RenderStateStorage storage;
  void* state = d.render_state_copy_construct(&storage, d.render_state_default());
  text_layout(context, state, params, nullptr, 1);
  out[0] = context->bounds.min.x;
  out[1] = context->bounds.min.y;
  out[2] = context->bounds.max.x;
  out[3] = context->bounds.max.y;
  d.render_state_destroy(state);
  return out;
}

void text_draw(TextRenderContext** holder, const void* render_state, const TextParams* params) {
  if (holder == nullptr || *holder == nullptr) return;
  text_layout(*holder, render_state, params, nullptr, 0);
}

float text_line_align_offset(const TextRenderContext* context, float width) {
  if (context->alignment == 1) return -width;
  if (context->alignment == 2) return -width * kTextHalf;
  return 0.0f;
}

namespace {

// page: the current font's texture; drawing: the installed text drawing;
// keep: where a drawn glyph's quads are kept, or null.
VANTOR_FMA_BODY void glyph_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                                const Glyph* g, TextPoint* pen, const Vec4* colour, float s, void* page,
                                TextDrawing& drawing, std::vector<KeptGlyphQuads>* keep = nullptr) {
  const float inset_x = float(params->font_word2);
  const float inset_y = float(params->font_word3);
  const float width = s * g->width;
  const float height = s * g->height;
  const float left = std::fma(s, g->offset_x - inset_x, pen->x);
  // The glyph's scaled height cancels out, so apart from rounding top is pen->y - s * (offset_y -
  // inset_y): with pen 100, scale 2, offset 12 and inset 1 it is 78, whatever the height.
  const float top = std::fma(s, g->height - (g->offset_y - inset_y), pen->y - height);
  if (context->measure) {
    const float x0 = std::fma(s, inset_x, left);
    const float y0 = std::fma(-s, inset_y, top);
    const float x1 = std::fma(-s, inset_x, left + width);
    const float y1 = std::fma(s, inset_y, top + height);
    text_bounds_extend(&context->bounds.min, &context->bounds.max, x0, y0);
    text_bounds_extend(&context->bounds.min, &context->bounds.max, x1, y1);
    return;
  }
  void* texture = g->texture ? g->texture : page;
  // No font and no texture of its own: nothing to draw it with.
  if (texture == nullptr) return;
  // The growth is how much larger the outline is than the glyph; moving the corner out by half of
  // it keeps both quads on one centre. If the outline scale were 1.5, a glyph 10 wide at x 20
  // would get an outline 15 wide at 17.5.
  const float grow_x = std::fma(kTextOutlineScale, width, -width);
  const float grow_y = std::fma(kTextOutlineScale, height, -height);
  const TextGlyphQuads quads{{left, top, width, height},
                             {std::fma(-grow_x, kTextHalf, left), std::fma(-grow_y, kTextHalf, top),
                              kTextOutlineScale * width, kTextOutlineScale * height},
                             {g->tex_left, g->tex_top, g->tex_right, g->tex_bottom},
                             colour,
                             &params->colour2,
                             &params->colour3};
  if (keep != nullptr) {
    KeptGlyphQuads& k = keep->emplace_back();
    std::memcpy(k.quad, quads.quad, sizeof k.quad);
    std::memcpy(k.outline, quads.outline, sizeof k.outline);
    std::memcpy(k.uv, quads.uv, sizeof k.uv);
    k.texture = texture;
  }
  drawing.draw_glyph_quads(quads, &context->transform, render_state, texture);
}

VANTOR_FMA_BODY void line_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                               Glyph* const* glyphs, size_t count, float line_width,
                               std::vector<KeptGlyphQuads>* keep = nullptr) {
  const float offset = text_line_align_offset(context, line_width);
  // A copy of the pen walks along the line; context->pen_x and pen_y stay at the line's start,
  // from which layout places the next line and which text_draw_runs keeps in its memo.
  TextPoint pen{context->pen_x + offset, context->pen_y};
  const float scale = context->scale;
  // Drawing a glyph changes neither the font stack nor the installed drawing:
  // both are looked up once a line.
  void* page = font_stack_current_texture(context->font_stack);
  TextDrawing& drawing = text_drawing();
  for (size_t i = 0; i < count; ++i) {
    const Glyph* g = glyphs[i];
    glyph_emit(context, render_state, params, g, &pen, &context->colour, scale, page, drawing, keep);
    const float advance = (g->flags & kGlyphFixed) ? context->fixed_advance * scale : g->advance;
    pen.x = std::fma(advance, scale, pen.x);
    pen.x = std::fma(context->spacing, scale, pen.x);
  }
}

VANTOR_FMA_BODY void emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                          Glyph* const* line, size_t count, float* measure, std::vector<KeptGlyphQuads>* keep) {
  const float width = line_width_of(line, count, context->scale, params->font_word1);
  if (measure == nullptr)
    line_emit(context, render_state, params, line, count, width, keep);
  else
    measure[0] = std::max(measure[0], width);
}

// The text's own settings, as a layout starts from them.
void context_take_params(TextRenderContext* context, const TextParams* params) {
  context->transform = params->matrix;
  context->layout_word = params->layout_word;
  context->alignment = uint32_t(params->halign);
  context->scale = params->font_word0;
  context->fixed_advance = params->fixed_advance;
  vec4_copy(&context->colour, &params->colour);
  context->spacing = params->font_word1;
}

// runs: the glyphs an earlier layout of the same text and font built, or
// null to build them now. keep: where the drawn glyphs' quads go, or null;
// kept_lines then gets the line count the bounds were given.
VANTOR_FMA_BODY void layout(TextRenderContext* context, const void* render_state, const TextParams* params,
                            float* measure, uint8_t measure_mode, const std::vector<Glyph*>* runs,
                            std::vector<KeptGlyphQuads>* keep = nullptr, int32_t* kept_lines = nullptr) {
  context->measure = measure_mode;
  if (measure_mode)
    context->bounds = {{kTextBoundsLarge, kTextBoundsLarge}, {-kTextBoundsLarge, -kTextBoundsLarge}};
  if (params->string == nullptr) {
    context->bounds = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    return;
  }
  context_take_params(context, params);
  const TextPoint start{params->offset_x, params->offset_y};
  text_snap_position(context, &start);

  // Both lists are emptied before runs is read, so runs must not be the very list text_layout_runs
  // answers: pass a copy of it. A drawing called from here must not start another layout either,
  // as that would clear items still being read.
  std::vector<Glyph*>& built = text_items();
  std::vector<Glyph*>& line = line_items();
  built.clear();
  line.clear();
  if (runs == nullptr)
    font_stack_current_layout(context->font_stack, &built, params->string, params->markup, params->char_limit);
  const std::vector<Glyph*>& items = runs != nullptr ? *runs : built;
  // Tested after the glyphs are built, so a stopped layout still leaves them for text_layout_runs;
  // no line is broken and the bounds are not touched further.
  if (text_layout_switch != 0) return;

  const float scale = context->scale;
  const float tracking = params->font_word1;
  const float wrap = params->line_width;
  const float spacing = params->font_word5;
  const float line_height = spacing > 0.0f ? spacing * scale : 0.0f;
  const size_t n = items.size();
  int32_t lines = 1;
  size_t s = 0;  // line start
  // Not reset at a new line: an old value lies at or before s by then, which the s >= end test
  // below catches.
  size_t b = 0;  // last break opportunity
  float w = 0.0f;
  // Traced with "AB CD", every advance 10, scale 1, tracking 0, wrap 35 and a space flagged both
  // white and break: w is 30 at the space, which sets b to 2, and 40 at C, which breaks the line.
  // Items 0 and 1 go out, s and i go back to 2, w restarts and C makes it 10. At D, the last item,
  // s skips the space and items 3 and 4 go out as the second line.
  for (size_t i = 0; i < n; ++i) {
    const Glyph* item = items[i];
    w = std::fma(item->advance, scale, w);
    w = std::fma(tracking, scale, w);
    // The last item closes the text without a wrap test; a remainder made up only of items flagged
    // white emits no line.
    if (i + 1 == n) {
      while (s < n && is_white(items[s])) ++s;
      if (s < n) emit(context, render_state, params, items.data() + s, i + 1 - s, measure, keep);
      break;
    }
    const bool line_break = (item->flags & kGlyphLineBreak) != 0;
    if (!line_break && !(wrap <= w)) {
      if (item->flags & kGlyphBreak) b = i;
      if (item->flags & kGlyphFixed) {
        w = std::fma(params->fixed_advance, scale, w);
        w = std::fma(tracking, scale, w);
      }
      continue;
    }
    // Break the line at item i.
    while (s < n && is_white(items[s])) ++s;
    if (s >= n) {
      ++lines;  // the text ends with an empty line
      break;
    }
    // A forced break ends the line before item i; a wrap goes back to b. For "ABCDE" with advances
    // of 10 and a wrap of 25, C overflows at 30 with b still 0, so the test below moves end to 2
    // and AB goes out.
    size_t end = line_break ? i : b;
    size_t line_end = end;  // the line is items [s, line_end)
    if (s >= end) {
      // A word wider than the line is cut before the item that overflowed;
      // with nothing before it the line is empty.
      end = i;
      line_end = s < i ? i : s;
    }
    // A cut needs an overflow: with truncate set, a forced break inside the width still emits its
    // line and goes on to the next. The first line that is cut ends the text.
    const bool cut = params->truncate != 0 && wrap <= w;
    if (cut) {
      // Only a cut line is copied: it ends with the ellipsis' glyphs.
      line.assign(items.begin() + std::ptrdiff_t(s), items.begin() + std::ptrdiff_t(line_end));
      std::vector<Glyph*> ellipsis;
      font_stack_current_layout(context->font_stack, &ellipsis, kTextEllipsis, 0, -1);
      const size_t k = std::min(ellipsis.size(), size_t(kTextEllipsisItems));
      line.insert(line.end(), ellipsis.begin(), ellipsis.begin() + std::ptrdiff_t(k));
      emit(context, render_state, params, line.data(), line.size(), measure, keep);
      break;
    }
    emit(context, render_state, params, items.data() + s, line_end - s, measure, keep);
    // Each step starts from the snapped pen, so rounding carries from line to line: with a
    // threshold of one half, a line height of 10.4 puts lines at 0, 10 and 20, where 20.8 snapped
    // once would give 21.
    const TextPoint next{context->pen_x, context->pen_y + line_height};
    text_snap_position(context, &next);
    if (measure) measure[1] = measure[1] + line_height;
    ++lines;
    s = end;
    i = end;  // the scan goes on after end
    w = 0.0f;
  }
  text_bounds_set_lines(context, spacing, line_height, lines);
  if (kept_lines != nullptr) *kept_lines = lines;
}

// Each routine's body once for the fused instruction, once plain.
VANTOR_FMA_TARGET void layout_fused(TextRenderContext* context, const void* render_state, const TextParams* params,
                                    float* measure, uint8_t measure_mode, const std::vector<Glyph*>* runs,
                                    std::vector<KeptGlyphQuads>* keep = nullptr, int32_t* kept_lines = nullptr) {
  layout(context, render_state, params, measure, measure_mode, runs, keep, kept_lines);
}
void layout_plain(TextRenderContext* context, const void* render_state, const TextParams* params, float* measure,
                  uint8_t measure_mode, const std::vector<Glyph*>* runs, std::vector<KeptGlyphQuads>* keep = nullptr,
                  int32_t* kept_lines = nullptr) {
  layout(context, render_state, params, measure, measure_mode, runs, keep, kept_lines);
}
VANTOR_FMA_TARGET void line_emit_fused(TextRenderContext* context, const void* render_state,
                                       const TextParams* params, const std::vector<Glyph*>& glyphs,
                                       float line_width) {
  line_emit(context, render_state, params, glyphs.data(), glyphs.size(), line_width);
}
void line_emit_plain(TextRenderContext* context, const void* render_state, const TextParams* params,
                     const std::vector<Glyph*>& glyphs, float line_width) {
  line_emit(context, render_state, params, glyphs.data(), glyphs.size(), line_width);
}
VANTOR_FMA_TARGET void glyph_emit_fused(TextRenderContext* context, const void* render_state,
                                        const TextParams* params, const Glyph* g, TextPoint* pen,
                                        const Vec4* colour, float s) {
  glyph_emit(context, render_state, params, g, pen, colour, s, font_stack_current_texture(context->font_stack),
             text_drawing());
}
void glyph_emit_plain(TextRenderContext* context, const void* render_state, const TextParams* params,
                      const Glyph* g, TextPoint* pen, const Vec4* colour, float s) {
  glyph_emit(context, render_state, params, g, pen, colour, s, font_stack_current_texture(context->font_stack),
             text_drawing());
}

}  // namespace

void text_layout(TextRenderContext* context, const void* render_state, const TextParams* params, float* measure,
                 uint8_t measure_mode) {
  // Both branches wrap the same layout body, so a change there reaches both; the null runs makes
  // it build the glyphs from the string.
  if (fma_fused())
    layout_fused(context, render_state, params, measure, measure_mode, nullptr);
  else
    layout_plain(context, render_state, params, measure, measure_mode, nullptr);
}

namespace {

// What a draw's quads are made from besides the glyphs and the page: the
// pen's start, the line breaking's and the glyph arithmetic's inputs.
void quad_key(uint32_t* key, const TextParams* p) {
  const uint32_t truncate = p->truncate;
  // The fields are copied as bits and compared with memcmp, so 0.0 and -0.0 count as different,
  // which only costs a new layout. A new field that moves or sizes glyphs needs its own word here
  // and in kTextQuadKeyWords, or outdated quads would be sent again.
  std::memcpy(&key[0], &p->offset_x, 4);
  std::memcpy(&key[1], &p->offset_y, 4);
  std::memcpy(&key[2], &p->halign, 4);
  std::memcpy(&key[3], &p->font_word0, 4);
  std::memcpy(&key[4], &p->line_width, 4);
  std::memcpy(&key[5], &p->fixed_advance, 4);
  std::memcpy(&key[6], &p->font_word1, 4);
  std::memcpy(&key[7], &p->font_word2, 4);
  std::memcpy(&key[8], &p->font_word3, 4);
  std::memcpy(&key[9], &p->font_word5, 4);
  std::memcpy(&key[10], &truncate, 4);
}

bool same_runs(const std::vector<Glyph*>& a, const std::vector<Glyph*>& b) {
  // Compares the pointers, not the glyphs behind them, so a glyph changed in place still counts as
  // the same. The empty test keeps memcmp away from the data pointers of empty vectors, which may
  // be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Glyph*)) == 0);
}

// What layout leaves in the context and the pools, from the kept quads.
void draw_kept(TextRenderContext* context, const void* render_state, const TextParams* params,
               const TextQuadMemo& memo) {
  // Repeats the writes of a layout in drawing mode, so that the context and both lists read the
  // same afterwards whichever path ran. A context field that layout starts to write must be
  // written here too.
  context->measure = 0;
  context_take_params(context, params);
  text_items().clear();
  line_items().clear();
  context->pen_x = memo.pen_x;
  context->pen_y = memo.pen_y;
  text_drawing().draw_glyph_run(memo.glyphs.data(), memo.glyphs.size(), &context->colour, &params->colour2,
                                &params->colour3, &context->transform, render_state);
  const float spacing = params->font_word5;
  text_bounds_set_lines(context, spacing, spacing > 0.0f ? spacing * context->scale : 0.0f, memo.lines);
}

}  // namespace

void text_draw_runs(TextRenderContext** holder, const void* render_state, const TextParams* params,
                    const std::vector<Glyph*>& runs, TextQuadMemo* memo) {
  if (holder == nullptr || *holder == nullptr) return;
  TextRenderContext* context = *holder;
  // A stopped layout draws nothing, and a cut line asks the font for its
  // ellipsis: neither is kept.
  const bool keepable = memo != nullptr && params->string != nullptr && params->truncate == 0 && text_layout_switch == 0;
  if (!keepable) {
    if (memo != nullptr) memo->valid = false;
    if (fma_fused())
      layout_fused(context, render_state, params, nullptr, 0, &runs);
    else
      layout_plain(context, render_state, params, nullptr, 0, &runs);
    return;
  }
  void* const page = font_stack_current_texture(context->font_stack);
  uint32_t key[kTextQuadKeyWords];
  quad_key(key, params);
  // The page belongs to the test because glyphs without a texture of their own were kept with the
  // page's; the same glyphs on another page need new quads.
  if (memo->valid && memo->page == page && std::memcmp(memo->key, key, sizeof key) == 0 && same_runs(memo->runs, runs))
    return draw_kept(context, render_state, params, *memo);
  // The memo stays invalid while its quads are replaced, and the list is emptied because layout
  // only appends to it.
  memo->valid = false;
  memo->glyphs.clear();
  int32_t lines = 0;
  if (fma_fused())
    layout_fused(context, render_state, params, nullptr, 0, &runs, &memo->glyphs, &lines);
  else
    layout_plain(context, render_state, params, nullptr, 0, &runs, &memo->glyphs, &lines);
  memo->valid = true;
  memo->runs = runs;
  memo->page = page;
  std::memcpy(memo->key, key, sizeof key);
  memo->pen_x = context->pen_x;
  memo->pen_y = context->pen_y;
  memo->lines = lines;
}

const std::vector<Glyph*>& text_layout_runs() { return text_items(); }

// Starts at the context's pen with the context's scale, alignment, spacing and colour, so these
// must be set beforehand, as a layout leaves them. line_width serves only the alignment offset; it
// neither wraps nor cuts.
void text_line_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                    const std::vector<Glyph*>& glyphs, float line_width) {
  if (fma_fused())
    line_emit_fused(context, render_state, params, glyphs, line_width);
  else
    line_emit_plain(context, render_state, params, glyphs, line_width);
}

// Places one glyph at pen without moving it, so a caller drawing several has to step the pen
// itself.
void text_glyph_emit(TextRenderContext* context, const void* render_state, const TextParams* params,
                     const Glyph* g, TextPoint* pen, const Vec4* colour, float s) {
  if (fma_fused())
    glyph_emit_fused(context, render_state, params, g, pen, colour, s);
  else
    glyph_emit_plain(context, render_state, params, g, pen, colour, s);
}
void text_bounds_extend(TextPoint* min, TextPoint* max, float x, float y) {
  if (min->x > x) min->x = x;
  if (min->y > y) min->y = y;
  if (max->x < x) max->x = x;
  if (max->y < y) max->y = y;
}

void text_bounds_set_lines(TextRenderContext* context, float extent, float line_height, int32_t lines) {
  // Replaces the vertical extent the glyphs gave by one of whole lines: a line height of 20 and 3
  // lines give min y -20 and max y 40. A single line keeps its max y, and an extent of zero, below
  // zero or NaN changes nothing.
  if (!(0.0f < extent)) return;
  context->bounds.min.y = -line_height;
  if (lines >= 2) context->bounds.max.y = line_height * float(lines - 1);
}

void text_noop_a() {}
void text_noop_b() {}
void text_noop_c() {}

}  // namespace vantor
