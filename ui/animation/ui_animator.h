// An invisible element that drives another element's local transform: the
// wobbling tilt about the target's centre with an eased-in lean, the centre
// placed at a given point.
#pragma once

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiAnimator : public UiElement {
 public:
  explicit UiAnimator(const char* name = nullptr);
  // Nothing advances while the target is null.
  void update(float dt) override;

  UiElement* target = nullptr;  // not owned
  float angle = 0.0f;
  float place_x = 0.0f;
  float place_y = 0.0f;
  float ramp = 0.0f;
  float amplitude = 1.0f;
  uint8_t ramping = 1;
};

void ui_animator_set_target(UiAnimator* animator, UiElement* target, float place_x, float place_y);
void ui_animator_set_amplitude(UiAnimator* animator, float amplitude);

}  // namespace vantor
