// The time readout: a time value as two numbers joined by a colon inside a
// framed background, the frame at least the minimum width.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiDoubleTextB;
class UiFramedWidgetA;

class UiTimeReadout : public UiElement {
 public:
  UiTimeReadout();                // ui_time_readout_construct
  void update_bounds() override;  // the frame's bounds

  UiFramedWidgetA* frame = nullptr;
  UiDoubleTextB* digits = nullptr;
  float text_bounds[4] = {};
  float value = 0.0f;
  float alert_level = 0.0f;
  float min_width = 0.0f;
};

void ui_time_readout_delete(UiTimeReadout* readout, uint32_t flags);
// The frame and the digits, sized for the initial texts; 1.
int32_t ui_time_readout_build(UiTimeReadout* readout, float min_width);
// Formats the value into the two halves.
void ui_time_readout_show(UiTimeReadout* readout);
void ui_time_readout_set_value(UiTimeReadout* readout, float value);
// The two halves show writes for value, each at most 15 characters.
void ui_time_readout_format(float value, char* first, char* second);

}  // namespace vantor
