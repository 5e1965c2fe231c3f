// The sub-stage element: an element with a stage of its own, numbered 0 to
// 4, into which a screen puts one part of its content, and a value word the
// screen reads back.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

struct UiStageRef;

class UiSubStage : public UiElement {
 public:
  explicit UiSubStage(int32_t index);
  ~UiSubStage() override;

  int32_t index;
  UiStageRef* stage;  // counted; hosted by this element
  int32_t value = 0;
};

// Starts the switch the sub-stage's stage waits for now, so content set
// before its screen entered comes in with the screen.
void ui_substage_step(UiSubStage* substage);
int32_t ui_substage_value(const UiSubStage* substage);
void ui_substage_set_value(UiSubStage* substage, int32_t value);

}  // namespace vantor
