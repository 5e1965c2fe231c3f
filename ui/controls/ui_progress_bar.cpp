#include "ui/controls/ui_progress_bar.h"

#include "ui/constants.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

UiFramedWidgetA* part(UiProgressBar* bar, const char* name, float width, float height) {
  auto* widget = new UiFramedWidgetA(name, 0);
  widget->set_size(width, height);
  ui_element_set_centre(widget, 0.0f, 0.0f);
  bar->add_child(widget);
  return widget;
}

}  // namespace

UiProgressBar::UiProgressBar(float value_, float maximum_, float width, float height)
    : UiElement(nullptr), maximum(maximum_), value(value_) {
  back = part(this, uc::kProgressBackName, width, height);
  fill = part(this, uc::kProgressFillName, width, height);
  ui_element_set_scale_x(fill, value / maximum);
}

UiProgressBar* ui_progress_bar_create(float x, float y, float value, float maximum, float width, float height) {
  auto* bar = new UiProgressBar(value, maximum, width, height);
  bar->place(x, y);
  return bar;
}

void ui_progress_bar_delete(UiProgressBar* bar, uint32_t flags) { bar->destroy(flags); }

void UiProgressBar::place(float x, float y) {
  update_bounds();
  ui_element_set_centre(this, x, y);
  ui_progress_bar_layout(this);
}

void ui_progress_bar_set_value(UiProgressBar* bar, float value) {
  bar->value = value;
  ui_progress_bar_layout(bar);
}

void ui_progress_bar_set_max(UiProgressBar* bar, float maximum) {
  bar->maximum = maximum;
  ui_progress_bar_layout(bar);
}

void ui_progress_bar_layout(UiProgressBar* bar) {
  ui_element_set_scale_x(bar->fill, bar->value / bar->maximum);
  bar->back->refresh();
  const float k = uc::kHalfFactor;
  float h = ui_element_bounds_height(bar);
  ui_element_set_centre(bar->back, ui_element_bounds_width(bar->back) * k, h * k);
  h = ui_element_bounds_height(bar);
  ui_element_set_centre(bar->fill, ui_element_bounds_width(bar->fill) * k, h * k);
  bar->update_bounds();
}

void UiProgressBar::update_bounds() { ui_element_bounds_from(this, back); }

}  // namespace vantor
