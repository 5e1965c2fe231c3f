// The progress bar: a back and a fill widget of one size, both starting at
// the bar's left edge; the fill is scaled across by value / maximum. The
// bar's bounds are the back's.
#pragma once

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFramedWidgetA;

class UiProgressBar : public UiElement {
 public:
  UiProgressBar(float value, float maximum, float width, float height);  // ui_progress_bar_construct
  void update_bounds() override;                                         // the back's bounds
  // Centres the bar on (x, y) and lays it out.
  virtual void place(float x, float y);  // ui_progress_bar_place

  UiFramedWidgetA* fill;
  UiFramedWidgetA* back;
  float maximum;
  float value;
};

UiProgressBar* ui_progress_bar_create(float x, float y, float value, float maximum, float width, float height);
void ui_progress_bar_delete(UiProgressBar* bar, uint32_t flags);
void ui_progress_bar_set_value(UiProgressBar* bar, float value);
void ui_progress_bar_set_max(UiProgressBar* bar, float maximum);
void ui_progress_bar_layout(UiProgressBar* bar);

}  // namespace vantor
