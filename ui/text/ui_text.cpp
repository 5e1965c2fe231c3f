#include "ui/text/ui_text.h"

#include <cmath>
#include <cstring>

#include <xmmintrin.h>

#include "core/text/font_stack.h"
#include "core/text/text_constants.h"
#include "core/text/text_layout.h"
#include "platform/system/service_registry.h"
#include "ui/constants.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/ui_fonts.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// Font 1's sixth word changes while its text may wrap.
float sixth_font_word(const UiText* t, const UiFontRecord* r) {
  return ui_font_index_checked(t->font) == 1 && t->line_width < kTextDefaultLineWidth ? uc::kFont1WrapWord : r->float_c;
}

// The text's fields and its font's record in a layout request.
void fill_params(TextParams* p, UiText* t, const UiFontRecord* r, const Mat44* matrix) {
  p->string = t->text.c_str();
  p->matrix = *matrix;
  p->halign = t->halign;
  ui_text_params_set_font(p, r);
  p->line_width = t->line_width;
  p->colour = t->colour;
  p->colour2 = t->colour2;
  p->colour3 = t->colour3;
  p->markup = t->markup;
  p->char_limit = t->char_limit;
  p->font_word5 = sixth_font_word(t, r);
}

}  // namespace

void ui_text_params_set_font(TextParams* p, const UiFontRecord* r) {
  p->font_word0 = r->texture_scale;
  p->font_word1 = r->float_a;
  p->font_word2 = r->int_a;
  p->font_word3 = r->int_b;
  p->font_word4 = r->float_b;
  p->font_word5 = r->float_c;
}

TextRenderContext** ui_text_layout_service() {
  if (!service_registry || ui_service_slot_b >= service_registry->slots.size()) return nullptr;
  return static_cast<TextRenderContext**>(service_registry->slots[ui_service_slot_b]);
}

UiFontScope::UiFontScope(int32_t font) {
  font_stack_get(&stack_);
  if (stack_) name_stack_push_hashed(stack_, ui_font_table_word(font), ui_font_name_hash(font));
}

UiFontScope::~UiFontScope() {
  if (stack_) name_stack_pop(stack_);
}

UiText::UiText(const char* name)
    : UiElement(name),
      font(uc::kTextDefaultFont),
      line_width(kTextDefaultLineWidth),
      colour(ui_colour_palette[uc::kTextColour]),
      colour2(ui_colour_palette[uc::kTextColour2]),
      colour3(ui_colour_palette[uc::kTextColour3]) {
  render_state_init(&render_state);
  render_state_assign(&render_state, &render_state_defaults()[0]);
}

UiText::~UiText() {
  render_state_destroy(&render_state);
  std::string().swap(text);
}

void ui_text_delete(UiText* text, uint32_t flags) { text->destroy(flags); }

void ui_text_set_string(UiText* text, const char* string) {
  if (string != nullptr) text->text.assign(string);
}
const char* ui_text_get_string(const UiText* text) { return text->text.c_str(); }
void ui_text_set_font(UiText* text, int32_t font) { text->font = font; }
void ui_text_set_halign(UiText* text, int32_t value) { text->halign = value; }
void ui_text_set_valign(UiText* text, int32_t value) { text->valign = value; }
void ui_text_set_line_width(UiText* text, float width) { text->line_width = width; }
void ui_text_set_colour(UiText* text, const Vec4* colour) {
  text->colour = *colour;
  text->colour2 = ui_colour_palette[uc::kSetColourSecond];
}
void ui_text_set_colour_only(UiText* text, const Vec4* colour) { text->colour = *colour; }
void ui_text_set_colour2(UiText* text, const Vec4* colour) { text->colour2 = *colour; }
void ui_text_set_colour3(UiText* text, const Vec4* colour) { text->colour3 = *colour; }
void ui_text_set_max_width(UiText* text, float width) { text->max_width = width; }
void ui_text_set_min_width(UiText* text, float width) { text->min_width = width; }
void ui_text_set_markup(UiText* text, uint8_t markup) { text->markup = markup; }
void ui_text_set_char_limit(UiText* text, int32_t limit) { text->char_limit = limit; }
RenderState* ui_text_render_state(UiText* text) { return &text->render_state; }

float ui_text_fit_scale(float width, float limit) {
  if (limit == 0.0f) return 1.0f;
  const float ratio = width / limit;
  return ratio > 1.0f ? 1.0f / ratio : 1.0f;
}

namespace {

// What a measure is made from besides the string and the font: the fields
// fill_params hands the layout, the font's words as bits.
struct MeasureKey {
  int32_t halign;
  float line_width;
  uint8_t markup;
  int32_t char_limit;
  uint32_t words[6];
};

MeasureKey measure_key(const UiText* t, const UiFontRecord* r) {
  MeasureKey k;
  k.halign = t->halign;
  k.line_width = t->line_width;
  k.markup = t->markup;
  k.char_limit = t->char_limit;
  const float word5 = sixth_font_word(t, r);
  std::memcpy(&k.words[0], &r->texture_scale, 4);
  std::memcpy(&k.words[1], &r->float_a, 4);
  std::memcpy(&k.words[2], &r->int_a, 4);
  std::memcpy(&k.words[3], &r->int_b, 4);
  std::memcpy(&k.words[4], &r->float_b, 4);
  std::memcpy(&k.words[5], &word5, 4);
  return k;
}

// The font a measure would lay out with, when its answer can be kept: a
// bitmap font whose glyphs, once made, stay as they are, and no markup tag
// (a tag's image may come later). Null otherwise.
const BitmapFont* memo_font(TextRenderContext** holder, uint8_t markup, const UiText* text) {
  if (holder == nullptr || *holder == nullptr || text_layout_switch != 0) return nullptr;
  const NameStack* stack = (*holder)->font_stack;
  if (stack == nullptr || stack->current_value == nullptr) return nullptr;
  if (markup != 0 && text->text.find('~') != std::string::npos) return nullptr;
  return bitmap_font_of(stack->current_value);
}

bool same_bits(const float& a, const float& b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

bool memo_matches(const UiText::MeasureMemo& m, const UiText* text, const BitmapFont* font,
                  TextRenderContext* context, const MeasureKey& k) {
  return m.valid && m.font == font && m.font_serial == font->serial && m.context == context &&
         m.halign == k.halign && same_bits(m.line_width, k.line_width) && m.markup == k.markup &&
         m.char_limit == k.char_limit && std::memcmp(m.words, k.words, sizeof(m.words)) == 0 && m.text == text->text;
}

}  // namespace

void ui_text_measure_plain(float* out, UiText* text) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (text->text.empty()) return;
  const UiFontRecord* record = ui_font_record_addr(text->font);
  if (ui_font_record_is_zero(record)) return;  // the font never loaded: no extent
  UiFontScope scope(text->font);
  TextParams params;
  text_params_init(&params);
  fill_params(&params, text, record, ui_element_world_matrix(text));
  float rect[4];
  text_measure(rect, ui_text_layout_service(), &params);
  for (int i = 0; i < 4; ++i) out[i] = rect[i];
}

namespace {

// The measure with the text's font already pushed by the caller: a second
// push of the same font and its pop would leave the stack as it is. Answers
// the memo's glyphs when the memo holds this text as it is now, else null.
const std::vector<Glyph*>* measure_in_scope(float* out, UiText* text, const UiFontRecord* record) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (text->text.empty()) return nullptr;
  // Made now as the plain measure makes it: the matrix is kept until the
  // element is moved.
  const Mat44* world = ui_element_world_matrix(text);
  const MeasureKey key = measure_key(text, record);
  TextRenderContext** holder = ui_text_layout_service();
  const BitmapFont* font = memo_font(holder, key.markup, text);
  UiText::MeasureMemo& memo = text->measure_memo;
  if (font != nullptr && memo_matches(memo, text, font, *holder, key)) {
    for (int i = 0; i < 4; ++i) out[i] = memo.rect[i];
    return &memo.runs;
  }
  TextParams params;
  text_params_init(&params);
  fill_params(&params, text, record, world);
  const uint32_t uncached = glyph_uncached_count;
  float rect[4];
  text_measure(rect, holder, &params);
  for (int i = 0; i < 4; ++i) out[i] = rect[i];
  // A substitute made outside the cache is made again by every layout.
  if (font == nullptr || glyph_uncached_count != uncached) {
    memo.valid = false;
    text->quad_memo.valid = false;
    return nullptr;
  }
  // The kept quads named the old glyphs, which a new font may have reused.
  text->quad_memo.valid = false;
  memo.valid = true;
  memo.text = text->text;
  memo.font = font;
  memo.font_serial = font->serial;
  memo.context = *holder;
  memo.halign = key.halign;
  memo.line_width = key.line_width;
  memo.markup = key.markup;
  memo.char_limit = key.char_limit;
  std::memcpy(memo.words, key.words, sizeof(key.words));
  std::memcpy(memo.rect, rect, sizeof(rect));
  memo.runs = text_layout_runs();
  return &memo.runs;
}

}  // namespace

void ui_text_measure(float* out, UiText* text) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (text->text.empty()) return;
  const UiFontRecord* record = ui_font_record_addr(text->font);
  if (ui_font_record_is_zero(record)) return;  // the font never loaded: no extent
  UiFontScope scope(text->font);
  measure_in_scope(out, text, record);
}

void UiText::update_bounds() {
  float m[4];
  ui_text_measure(m, this);
  const float h = m[3] - m[1];
  if (valign == 1) {
    const float old_top = m[1];
    m[1] = -(uc::kTextCentreFactor * h);
    m[3] = (m[3] - uc::kTextCentreFactor * h) - old_top;
  } else if (valign == 2) {
    m[1] += h;
    m[3] += h;
  }
  const float s = ui_text_fit_scale(m[2] - m[0], max_width);
  for (float& v : m) v *= s;
  if (min_width > 0.0f && m[2] - m[0] < min_width) m[2] += min_width - (m[2] - m[0]);
  for (int i = 0; i < 4; ++i) bounds[i] = m[i];
}

// matrix_multiply's sums a row of four lanes at a time, the shrink's rows
// (s 0 0 0), (0 s 0 0), (0 0 1 0), (0 0 0 1) spelled out: every product
// and add it makes, in its order, the ones rows share made once.
void ui_text_shrunk_matrix(Mat44* out, float s, const Mat44* world) {
  const __m128 w0 = _mm_loadu_ps(world->m[0]), w1 = _mm_loadu_ps(world->m[1]);
  const __m128 w2 = _mm_loadu_ps(world->m[2]), w3 = _mm_loadu_ps(world->m[3]);
  const __m128 k = _mm_set1_ps(s), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 z0 = _mm_mul_ps(zero, w0), z1 = _mm_mul_ps(zero, w1);
  const __m128 z2 = _mm_mul_ps(zero, w2), z3 = _mm_mul_ps(zero, w3);
  const __m128 low = _mm_add_ps(z0, z1);
  _mm_storeu_ps(out->m[0], _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(k, w0), z1), z2), z3));
  _mm_storeu_ps(out->m[1], _mm_add_ps(_mm_add_ps(_mm_add_ps(z0, _mm_mul_ps(k, w1)), z2), z3));
  _mm_storeu_ps(out->m[2], _mm_add_ps(_mm_add_ps(low, _mm_mul_ps(one, w2)), z3));
  _mm_storeu_ps(out->m[3], _mm_add_ps(_mm_add_ps(low, z2), _mm_mul_ps(one, w3)));
}

float ui_text_centred_offset_snapped(float offset) {
  const float n = std::floor(offset);
  return offset - n > kTextSnapThreshold ? n + 1.0f : n;
}

namespace {

// The text drawn from its measure, under the font's scope; plain, through
// the shrink matrix and matrix_multiply. With runs, the glyphs its measure
// kept are drawn rather than built again.
void draw_measured(UiText* text, const UiFontRecord* record, const float* m, bool plain = false,
                   const std::vector<Glyph*>* runs = nullptr) {
  const float h = m[3] - m[1];
  float offset = 0.0f;
  if (text->valign == 2)
    offset = h;
  else if (text->valign != 0)
    offset = ui_text_centred_offset_snapped(h * uc::kTextDrawCentreFactor - m[1]);
  const float s = ui_text_fit_scale(m[2] - m[0], text->max_width);
  Mat44 matrix;
  if (plain) {
    Mat44 shrink;
    mat44_identity(&shrink);
    shrink.m[0][0] = s;
    shrink.m[1][1] = s;
    matrix_multiply(&matrix, &shrink, ui_element_world_matrix(text));
  } else {
    ui_text_shrunk_matrix(&matrix, s, ui_element_world_matrix(text));
  }
  TextParams params;
  text_params_init(&params);
  fill_params(&params, text, record, &matrix);
  params.offset_x = 0.0f;
  params.offset_y = offset;
  if (runs != nullptr)
    text_draw_runs(ui_text_layout_service(), &text->render_state, &params, *runs, &text->quad_memo);
  else
    text_draw(ui_text_layout_service(), &text->render_state, &params);
}
}  // namespace

void UiText::draw() {
  UiElement::draw();
  const UiFontRecord* record = ui_font_record_addr(font);
  if (ui_font_record_is_zero(record)) return;  // a font that did not load draws nothing
  UiFontScope scope(font);
  float m[4];
  const std::vector<Glyph*>* runs = measure_in_scope(m, this, record);
  draw_measured(this, record, m, false, runs);
}

void ui_text_draw_plain(UiText* text) {
  text->UiElement::draw();
  const UiFontRecord* record = ui_font_record_addr(text->font);
  if (ui_font_record_is_zero(record)) return;  // a font that did not load draws nothing
  UiFontScope scope(text->font);
  float m[4];
  ui_text_measure(m, text);
  draw_measured(text, record, m, true);
}

}  // namespace vantor
