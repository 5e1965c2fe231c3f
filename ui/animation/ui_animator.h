// Animators: invisible elements that, every UI update, write the whole local
// transform of another element, their target, from their own time. None of
// them owns its target or holds a count on it, and none advances anything
// while its target is null.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// The wobbling tilt about the target's centre with an eased-in lean, the
// centre placed at a given point.
class UiAnimator : public UiElement {
 public:
  explicit UiAnimator(const char* name = nullptr);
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

// A tilt whose normal circles the view axis, with a bob along a fixed
// direction.
class UiTiltAnimator : public UiElement {
 public:
  UiTiltAnimator();
  void update(float dt) override;

  UiElement* target = nullptr;
  float angle = 0.0f;
  float amount = 1.0f;
};

void ui_tilt_animator_set_target(UiTiltAnimator* animator, UiElement* target);
void ui_tilt_animator_set_amount(UiTiltAnimator* animator, float amount);

// Spin modes.
inline constexpr int32_t kSpinReturnToRest = 0;
inline constexpr int32_t kSpinContinuous = 1;
inline constexpr int32_t kSpinBurst = 2;
inline constexpr int32_t kSpinFreeTurn = 3;

// A turn about the vertical axis: a continuous spin, a burst that dips to
// another speed and back, a return to rest with an overshoot, or a free turn
// of one radian per unit of time; any other mode holds the angle.
class UiSpinAnimator : public UiElement {
 public:
  UiSpinAnimator();
  void update(float dt) override;

  UiElement* target = nullptr;
  float angle = 0.0f;
  float rate = 1.0f;
  float return_start = 0.0f;  // where the current run began
  float time = 0.0f;          // progress of the current eased run
  int32_t mode = kSpinContinuous;
};

void ui_spin_animator_set_target(UiSpinAnimator* animator, UiElement* target);
void ui_spin_animator_set_rate(UiSpinAnimator* animator, float rate);
// Stores the mode; 0 also starts the run where the angle stands now, 0 and 2
// restart the run's time.
void ui_anim_set_mode(UiSpinAnimator* animator, int32_t mode);

// A sinusoidal swing about the vertical axis; the rate is kept but not read.
class UiSwingAnimator : public UiElement {
 public:
  UiSwingAnimator();
  void update(float dt) override;

  UiElement* target = nullptr;
  float rate = 1.0f;
  float time = 0.0f;
};

void ui_swing_animator_set_target(UiSwingAnimator* animator, UiElement* target);
void ui_swing_animator_set_rate(UiSwingAnimator* animator, float rate);

// One eased scale pulse from normal size up and back; a fresh pulse is at its
// end (scale 1) until restarted.
class UiPulseAnimator : public UiElement {
 public:
  UiPulseAnimator();
  void update(float dt) override;

  UiElement* target = nullptr;
  float progress = 1.0f;

 protected:
  // The scale for the run's tent value (0 at the ends, 1 half-way).
  virtual float scale_for(float tent) const;
};

// The pop: grows from nothing and shrinks back to nothing (scale 0 at rest).
class UiPopAnimator : public UiPulseAnimator {
 protected:
  float scale_for(float tent) const override;
};

// Both serve the pop too.
void ui_pulse_animator_set_target(UiPulseAnimator* animator, UiElement* target);
void ui_pulse_animator_restart(UiPulseAnimator* animator);

}  // namespace vantor
