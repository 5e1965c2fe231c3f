#include "ui/controls/ui_dial_gauge.h"

#include <cmath>

#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

UiImage* image_part(UiDialGauge* gauge, const char* name, int32_t colour) {
  auto* image = new UiImage;
  ui_image_set_texture(image, name, 0);
  ui_image_set_colour(image, ui_colour_palette[colour]);
  (void)gauge;
  return image;
}

void place_overlay(UiDialGauge* g) {
  const float wf = ui_element_bounds_width(g->face), wo = ui_element_bounds_width(g->overlay);
  ui_element_set_position(g->overlay, (wf - wo) * uc::kHalfFactor, 0.0f, 0.0f);
}

Mat44 translation(float x, float y) {
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = x;
  m.m[3][1] = y;
  return m;
}

}  // namespace

// A maximum of 0 or below, or a value that makes no number, gives the fill
// nothing to sweep instead of an infinity.
float ui_dial_gauge_sweep(double value, double max_value) {
  const float ratio = float(value / max_value);
  const float s = ratio * uc::kDialFullSweep;
  return std::isfinite(s) && max_value > 0.0 ? s : 0.0f;
}

UiDialGauge::UiDialGauge() : UiElement(nullptr), max_value(uc::kDialInitialValue), value(uc::kDialInitialValue) {
  face = image_part(this, uc::kDialFaceImage, 21);
  add_child(face);
  overlay = image_part(this, uc::kDialOverlayImage, 28);
  place_overlay(this);
  add_child(overlay);
  hand = image_part(this, uc::kDialHandImage, 28);
  ui_element_set_centre(hand, uc::kDialHandStart[0], uc::kDialHandStart[1]);
  add_child(hand);
  sweep_image = new UiRadialImage;
  ui_radial_wipe_set_image(sweep_image, uc::kDialFillImage, 0);
  ui_radial_wipe_build_fixed_vertices(sweep_image);
  add_child(sweep_image);
}

void ui_dial_gauge_delete(UiDialGauge* gauge, uint32_t flags) { gauge->destroy(flags); }
void ui_dial_gauge_set_max(UiDialGauge* gauge, double max) { gauge->max_value = max; }

void UiDialGauge::update_bounds() {
  bounds[0] = 0.0f;
  bounds[1] = 0.0f;
  bounds[2] = ui_element_bounds_width(face);
  bounds[3] = ui_element_bounds_height(face);
}

void UiDialGauge::update(float dt) {
  UiElement::update(dt);
  const float ratio = float(value / max_value);
  const float s = ratio * uc::kDialFullSweep;
  sweep_image->progress = ui_dial_gauge_sweep(value, max_value);
  const uint8_t running = 0.0f < s && s < uc::kDialFullSweep;
  ui_element_set_visible(overlay, running);
  ui_element_set_visible(hand, running);
  place_overlay(this);
  const float wh = ui_element_bounds_width(hand), hh = ui_element_bounds_height(hand);
  const float wf = ui_element_bounds_width(face), hf = ui_element_bounds_height(face);
  const Mat44 t1 = translation(-wh * uc::kHalfFactor, -(hh - uc::kDialHandPivotInset));
  Mat44 r;
  const Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  rotation_from_axis_angle(&r, &axis, s * uc::kDialHandAngleFactor);
  Mat44 identity, first, out;
  mat44_identity(&identity);
  matrix_multiply(&first, &identity, &t1);
  matrix_multiply(&out, &first, &r);
  out.m[3][0] += wf * uc::kHalfFactor;
  out.m[3][1] += hf * uc::kHalfFactor;
  ui_element_set_matrix(hand, &out);
}

}  // namespace vantor
