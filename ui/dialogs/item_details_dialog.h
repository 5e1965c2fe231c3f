// The item details dialog beside the front end's grid: the item's title,
// its kind line, the awards earned and its points requirement, the last
// shown only while the user's points are below it. The least the grid's
// details screen asks: its texts and state words, laid out in a column.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiText;

class UiDetailsDialog : public UiElement {
 public:
  explicit UiDetailsDialog(const char* name);
  void update_bounds() override;  // the texts' bounds together

  UiText* title = nullptr;        // child
  UiText* kind_line = nullptr;    // child
  UiText* award_line = nullptr;   // child
  UiText* requirement = nullptr;  // child
  int32_t awards = 0;
  int32_t below = 0;
  uint8_t unlocked = 0;
  int32_t tier = 0;
  const void* previous_descriptor = nullptr;
  float phase = 0.0f;  // seconds into the dialog's period
  uint8_t built = 0;
};

UiDetailsDialog* ui_dialog_build_frame(const char* name);
// Makes the texts, once.
void ui_dialog_build(UiDetailsDialog* dialog, int32_t a, int32_t b, int32_t c);
void ui_message_box_layout(UiDetailsDialog* dialog, const char* title, const char* kind_line, int32_t awards,
                           int32_t below, const char* requirement);
void ui_dialog_select_item(UiDetailsDialog* dialog, uint8_t unlocked, const void* previous_descriptor);
// One step: the requirement shows while the points are below it; the
// period's phase advances by one step.
void ui_dialog_step(UiDetailsDialog* dialog, uint8_t unlocked, int32_t below, int32_t tier, int32_t unused,
                    float period);

}  // namespace vantor
