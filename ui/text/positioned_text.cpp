/*
 * Measures and draws single strings at a point by filling a text layout request and handing it to
 * the layout service. The world variant projects its point to the screen and then draws as the
 * screen variant does, and the aligned measure adjusts the plain one. The keyed text pass measures
 * strings only for what the layout does on the way and drops the rectangles.
 */
#include "ui/text/positioned_text.h"

#include "core/text/keyed_texts.h"
#include "core/text/text_layout.h"
#include "render/camera/projection.h"
#include "render/device/render_state.h"
#include "ui/constants.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr int32_t kProbeFont = 3;

// Starts from text_params_init, so a field the caller wants to change, such as the colour, must be
// set after this. The request holds the string's pointer, not a copy.
void fill(TextParams* p, const Vec4& position, const char* string, int32_t font, int32_t halign, float size,
          float line_width) {
  text_params_init(p);
  p->string = string;
  mat44_identity(&p->matrix);
  p->matrix.m[3][0] = position.x;
  p->matrix.m[3][1] = position.y;
  p->matrix.m[3][2] = position.z;
  p->offset_x = p->offset_y = 0.0f;
  p->layout_word = 0;
  p->halign = halign;
  ui_text_params_set_font(p, ui_font_record_addr(font));
  p->font_word0 = ui_font_record_addr(font)->texture_scale * size;
  p->line_width = line_width;
  p->markup = 0;
}

}  // namespace

void ui_text_measure_at(float* out, const Vec4& position, const char* string, int32_t font, int32_t halign,
                        float size, float line_width) {
  // Cleared before the early return, so a null or empty string reports a zero rectangle.
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  UiFontScope scope(font);
  // An empty string has no extent (the layout leaves its bounds unset).
  if (string == nullptr || string[0] == '\0') return;
  TextParams params;
  fill(&params, position, string, font, halign, size, line_width);
  float rect[4];
  text_measure(rect, ui_text_layout_service(), &params);
  for (int i = 0; i < 4; ++i) out[i] = rect[i];
}

void ui_text_measure_at_aligned(float* out, const Vec4& position, const char* string, int32_t font, int32_t halign,
                                int32_t valign, float size, float line_width) {
  ui_text_measure_at(out, position, string, font, halign, size, line_width);
  const float h = out[3] - out[1];
  // Only top and bottom change. A measured top of 10 and bottom of 30 become -10 and 10 for valign
  // 1, and 30 and 50 for valign 2.
  if (valign == 1) {
    out[1] = -h / 2.0f;
    out[3] = h / 2.0f;
  } else if (valign == 2) {
    out[1] = out[3];
    out[3] = out[3] + h;
  }
}

void ui_text_draw_at(const Vec4& position, const char* string, int32_t font, int32_t halign, float size,
                     float line_width, const Vec4* colour) {
  UiFontScope scope(font);
  TextParams params;
  fill(&params, position, string, font, halign, size, line_width);
  params.colour = *colour;
  text_draw(ui_text_layout_service(), &render_state_defaults()[1], &params);
}

void ui_text_draw_at_world(const Vec4& position, const char* string, int32_t font, int32_t halign, float size,
                           float line_width, const Vec4* colour) {
  Vec4 p;
  vec4_transform_mat4(&p, &position, &game_camera_view_projection);
  // The divide by w gives -1 to 1 across the view, so 0.5 lands at three quarters of the reference
  // width. The y axis is flipped because screen y grows downwards, and w must stay untouched until
  // both lines have used it.
  p.x = 0.5f * uc::kReferenceWidth * (1.0f + p.x / p.w);
  p.y = 0.5f * uc::kReferenceHeight * (1.0f - p.y / p.w);
  p.z = 0.0f;
  p.w = 1.0f;
  ui_text_draw_at(p, string, font, halign, size, line_width, colour);
}

void ui_text_measure_probe(const char* string) {
  text_layout_probe = 0;
  RenderState working;
  render_state_copy_construct(&working, &render_state_defaults()[0]);
  {
    UiFontScope scope(kProbeFont);
    float rect[4];
    // The rectangle is not used; the call is made for the layout run itself, which an empty string
    // skips.
    ui_text_measure_at(rect, Vec4{0.0f, 0.0f, 0.0f, 0.0f}, string, kProbeFont, 0, 1.0f, 0.0f);
  }
  render_state_destroy(&working);
}

void ui_keyed_texts_measure_all() {
  // The flag is raised only around this pass and is lowered even when there is no keyed text map.
  text_layout_collecting = 1;
  if (KeyedTextMap* map = keyed_text_map_get())
    for (const auto& entry : map->texts) ui_text_measure_probe(entry.second.c_str());
  text_layout_collecting = 0;
}

}  // namespace vantor
