#include "ui/text/immediate_text.h"

#include "render/device/render_state.h"
#include "ui/constants.h"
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
}  // namespace

void ui_text_draw_params_init(UiTextDrawParams* params) { text_params_init(params); }

void ui_measure_text(float* out, const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t,
                     float scale, float value1) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const UiFontRecord* record = ui_font_record_addr(font);
  if (text == nullptr || text[0] == '\0' || ui_font_record_is_zero(record)) return;
  UiFontScope scope(font);
  UiTextDrawParams p;
  fill(&p, position, text, record, word2, scale, value1);
  text_measure(out, ui_text_layout_service(), &p);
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
    if (alignment != 0) {
      float b[4];
      ui_measure_text(b, position, text, font, word2, alignment, 1.0f, value1);
      offset_y = alignment == 2 ? b[3] - b[1] : (b[3] - b[1]) * uc::kTextDrawCentreFactor - b[1];
    }
    UiTextDrawParams p;
    fill(&p, position, text, record, word2, scale, value1);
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
