/*
 * Shows a time value as two numbers around a colon, in front of a frame. ui_time_readout_build
 * makes both parts and must run before a value is set, because showing writes straight into the
 * digits. Each new value is stored, formatted into two short buffers and handed to the digits,
 * while the frame keeps the size it got at build.
 */
#include "ui/controls/ui_time_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/maths/number_helpers.h"
#include "ui/constants.h"
#include "ui/elements/ui_double_text.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr size_t kHalfBytes = 16;
constexpr int32_t kFrameKind = 2;
constexpr int32_t kDigitsFont = 3;

}  // namespace

UiTimeReadout::UiTimeReadout() : UiElement(nullptr) {}

void ui_time_readout_delete(UiTimeReadout* readout, uint32_t flags) { readout->destroy(flags); }

int32_t ui_time_readout_build(UiTimeReadout* r, float min_width) {
  r->min_width = min_width;
  r->frame = new UiFramedWidgetA(uc::kReadoutFrameName, kFrameKind);
  // Its order word puts it behind the digits: drawn over them, its body
  // cut the digits in half.
  ui_element_set_depth_offset(r->frame, uc::kReadoutFrameState);
  r->digits = new UiDoubleTextB;
  ui_double_text_b_build(r->digits, kDigitsFont, 0.0f);
  ui_double_text_b_set_string(r->digits, uc::kReadoutInitialFirst, uc::kReadoutInitialSecond);
  // Measured with the initial texts already set, as these bounds decide the frame's size; later
  // values do not resize it.
  ui_element_get_bounds(r->text_bounds, r->digits);
  r->add_child(r->frame);
  r->add_child(r->digits);
  const float text_width = (r->text_bounds[2] - r->text_bounds[0]) + uc::kReadoutMargin;
  // The minimum is a floor: text plus margin of 90 against a minimum of 120 gives 120, while 150
  // gives 150.
  const float width = text_width > r->min_width ? text_width : r->min_width;
  const float height = (r->text_bounds[3] - r->text_bounds[1]) + uc::kReadoutHeightOffset;
  r->frame->set_size(width, height);
  r->frame->refresh();
  ui_element_set_position(r->digits, uc::kHalfFactor * width, uc::kHalfFactor * height, 0.0f);
  return 1;
}

// Both buffers must hold kHalfBytes, 16 bytes with the terminator; longer output is cut. Above the
// threshold the halves are the integer value and a scaled remainder; at or below it they are a
// floored unit count and what is left after those units.
void ui_time_readout_format(float value, char* first, char* second) {
  first[0] = second[0] = '\0';
  if (value > uc::kReadoutThreshold) {
    std::snprintf(first, kHalfBytes, uc::kReadoutFormat1, float_to_s32_saturate(value));
    const double fraction = std::fmod(double(value), uc::kReadoutModulus) * uc::kReadoutFractionScale;
    std::snprintf(second, kHalfBytes, uc::kReadoutFormat2, float_to_s32_saturate(fraction));
  } else {
    const int32_t whole = float_to_s32_saturate(std::floor(value * uc::kReadoutUnitScale));
    std::snprintf(first, kHalfBytes, uc::kReadoutFormat3, whole);
    std::snprintf(second, kHalfBytes, uc::kReadoutFormat4,
                  float_to_s32_saturate(value - float(whole) * uc::kReadoutThreshold));
  }
}

void ui_time_readout_show(UiTimeReadout* r) {
  char first[kHalfBytes], second[kHalfBytes];
  ui_time_readout_format(r->value, first, second);
  ui_double_text_b_set_separator(r->digits, ':');
  ui_double_text_b_set_left_string(r->digits, first);
  ui_double_text_b_set_right_string(r->digits, second);
}

void ui_time_readout_set_value(UiTimeReadout* r, float value) {
  // Stored first, since ui_time_readout_show formats the stored value and takes none of its own.
  r->value = value;
  ui_time_readout_show(r);
}

void UiTimeReadout::update_bounds() {
  if (frame == nullptr)
    ui_element_clear_bounds(this);
  else
    ui_element_bounds_from(this, frame);
}

}  // namespace vantor
