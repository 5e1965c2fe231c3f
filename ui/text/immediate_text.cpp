#include "ui/text/immediate_text.h"

#include <cstring>

#include "core/text/font_stack.h"
#include "render/device/render_state.h"
#include "ui/constants.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
void fill(UiTextDrawParams* p, const Vec4* position, const char* text, const UiFontRecord* r, int32_t word2,
          float scale, float value1) {
  ui_text_draw_params_init(p);
  p->string = text;
  p->layout_word = 0;
  Mat44& m = p->matrix;
  mat44_identity(&m);
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  m.m[3][0] = position->x;
  m.m[3][1] = position->y;
  m.m[3][2] = position->z;
  m.m[3][3] = 1.0f;
  p->halign = word2;
  p->line_width = value1;
  ui_text_params_set_font(p, r);
  p->markup = 0;
}

// Measures kept for the short texts drawn again frame after frame (the
// floating scores measure themselves before every draw). A measure reads
// neither the position nor the scale: the text, the font, the alignment
// word, the line width and the font's words make it.
struct KeptMeasure {
  const BitmapFont* font = nullptr;  // null: an empty entry
  uint32_t font_serial = 0;
  const TextRenderContext* context = nullptr;
  int32_t halign = 0;
  uint32_t bits[7] = {};  // the line width and the six font words
  uint32_t length = 0;
  char text[32] = {};
  float rect[4] = {};
};
constexpr size_t kKeptMeasures = 32;
KeptMeasure g_kept[kKeptMeasures];
size_t g_kept_next = 0;
// Where the last search ended: the scores are drawn in the same order every
// frame, so the next one's entry is mostly this one or the one after it.
size_t g_kept_hit = 0;

void measure_bits(const UiTextDrawParams& p, uint32_t* bits) {
  const float words[7] = {p.line_width, p.font_word0, p.font_word1, 0.0f, 0.0f, p.font_word4, p.font_word5};
  std::memcpy(bits, words, sizeof words);
  std::memcpy(&bits[3], &p.font_word2, 4);
  std::memcpy(&bits[4], &p.font_word3, 4);
}

// The bitmap font a measure lays out with when its answer may be kept (its
// glyphs, once made, stay as they are); null otherwise.
const BitmapFont* kept_font(TextRenderContext** holder) {
  if (holder == nullptr || *holder == nullptr || text_layout_switch != 0) return nullptr;
  const NameStack* stack = (*holder)->font_stack;
  if (stack == nullptr || stack->current_value == nullptr) return nullptr;
  return bitmap_font_of(stack->current_value);
}

// Both measures: nothing for no text or no font, else the parameters filled
// and `measure` run inside the font's scope.
template <class Measure>
void measure_in_scope(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2, float scale,
                      float value1, Measure measure) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const UiFontRecord* record = ui_font_record_addr(font);
  if (text == nullptr || text[0] == '\0' || ui_font_record_is_zero(record)) return;
  UiFontScope scope(font);
  UiTextDrawParams p;
  fill(&p, position, text, record, word2, scale, value1);
  measure(p);
}

// A measure kept from an earlier call for the same text, font, context and
// parameters, or a fresh one kept for the next.
void measure_kept(float* out, const char* text, const UiTextDrawParams& p) {
  TextRenderContext** holder = ui_text_layout_service();
  const BitmapFont* kept = kept_font(holder);
  const size_t length = std::strlen(text);
  uint32_t bits[7];
  measure_bits(p, bits);
  const bool keepable = kept != nullptr && length < sizeof(KeptMeasure::text);
  if (keepable) {
    // Entries alike in all of this are measures of the same layout: which
    // one answers does not matter.
    for (size_t k = 0, i = g_kept_hit; k < kKeptMeasures; ++k, i = (i + 1) % kKeptMeasures) {
      const KeptMeasure& m = g_kept[i];
      if (m.font == kept && m.font_serial == kept->serial && m.context == *holder && m.halign == p.halign &&
          m.length == length && std::memcmp(m.bits, bits, sizeof bits) == 0 && std::memcmp(m.text, text, length) == 0) {
        g_kept_hit = i;
        std::memcpy(out, m.rect, sizeof m.rect);
        return;
      }
    }
  }
  const uint32_t uncached = glyph_uncached_count;
  text_measure(out, holder, &p);
  // A substitute made outside the cache is made again by every layout.
  if (!keepable || glyph_uncached_count != uncached) return;
  KeptMeasure& m = g_kept[g_kept_next];
  g_kept_next = (g_kept_next + 1) % kKeptMeasures;
  m.font = kept;
  m.font_serial = kept->serial;
  m.context = *holder;
  m.halign = p.halign;
  std::memcpy(m.bits, bits, sizeof bits);
  m.length = uint32_t(length);
  std::memcpy(m.text, text, length);
  std::memcpy(m.rect, out, sizeof m.rect);
}
}  // namespace

void ui_text_draw_params_init(UiTextDrawParams* params) { text_params_init(params); }

void ui_measure_text_plain(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t,
                           float scale, float value1) {
  measure_in_scope(out, position, text, font, word2, scale, value1,
                   [out](const UiTextDrawParams& p) { text_measure(out, ui_text_layout_service(), &p); });
}

void ui_measure_text(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t,
                     float scale, float value1) {
  measure_in_scope(out, position, text, font, word2, scale, value1,
                   [out, text](const UiTextDrawParams& p) { measure_kept(out, text, p); });
}

void ui_draw_text(const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t alignment,
                  const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float scale, float value1) {
  const UiFontRecord* record = ui_font_record_addr(font);
  if (text == nullptr || ui_font_record_is_zero(record)) return;
  RenderState state;
  render_state_copy_construct(&state, &render_state_defaults()[0]);
  {
    UiFontScope scope(font);
    float offset_y = 0.0f;
    UiTextDrawParams p;
    if (alignment != 0) {
      // ui_measure_text under this scope: its own push of the same font and
      // its pop would leave the stack as it is. Its request differs from the
      // draw's only in the scale; an empty text measures as zeros.
      fill(&p, position, text, record, word2, 1.0f, value1);
      float b[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      if (text[0] != '\0') measure_kept(b, text, p);
      offset_y = alignment == 2 ? b[3] - b[1]
                                : ui_text_centred_offset_snapped((b[3] - b[1]) * uc::kTextDrawCentreFactor - b[1]);
      p.matrix.m[0][0] = p.matrix.m[1][1] = p.matrix.m[2][2] = scale;
    } else {
      fill(&p, position, text, record, word2, scale, value1);
    }
    p.offset_x = 0.0f;
    p.offset_y = offset_y;
    p.colour = *colour1;
    p.colour2 = *colour2;
    p.colour3 = *colour3;
    text_draw(ui_text_layout_service(), &state, &p);
  }
  render_state_destroy(&state);
}

void ui_draw_text_at(int32_t, int32_t, const char* text, int32_t font, int32_t word2, int32_t alignment,
                     const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float x, float y, float scale,
                     float value1) {
  const Vec4 position{x, y, 0.0f, 0.0f};
  ui_draw_text(&position, text, font, word2, alignment, colour1, colour2, colour3, scale, value1);
}

void ui_floating_text_draw(float x, float y, const char* text, int32_t font, int32_t word2, int32_t alignment,
                           const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float size,
                           float line_width) {
  ui_draw_text_at(0, 0, text, font, word2, alignment, colour1, colour2, colour3, x, y, size, line_width);
}

}  // namespace vantor
