// The element at the top of everything a stage shows: it remembers the stage
// it is shown on and passes the stage and focus notifications to every child.
#pragma once

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiLayer : public UiElement {
 public:
  explicit UiLayer(const char* name = nullptr);

  void focus_gained() override;
  void focus_lost() override;
  void on_stage_enter_begin(UiStageRef* stage) override;
  // Forwards, then forgets the stage whatever the argument.
  void on_stage_leave_end(UiStageRef* stage) override;
  void on_stage_enter_end(UiStageRef* stage) override;
  void on_stage_leave_begin(UiStageRef* stage) override;
  void update(float dt) override;

  UiStageRef* stage = nullptr;  // not counted
};

// A new plain layer (the stage roots and contents).
UiLayer* ui_layer_create(const char* name);

}  // namespace vantor
