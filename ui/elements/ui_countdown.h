// The countdown display: a framed box with a caption line and the remaining
// time in three text parts (minutes, separator, seconds). Game code sets the
// time, the persistent overlay ticks it, and the text is formatted again
// after every change. At or below its warning time it throbs: its colour is
// blended from the base colour towards the warning colour and it grows, by
// the remainder of the time over the throb period.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFramedWidgetA;
class UiStack;
class UiText;

class UiCountdown : public UiElement {
 public:
  UiCountdown();                  // ui_countdown_construct
  void update(float dt) override;  // ui_countdown_update: the throb; dt ignored
  void update_bounds() override;   // the frame's bounds

  UiFramedWidgetA* frame = nullptr;
  UiText* caption = nullptr;
  UiStack* display = nullptr;  // the three parts
  UiText* parts[3] = {};
  float time = 0.0f;
  float warning_time = 0.0f;
};

// The frame and the two lines for the width.
void ui_countdown_build(UiCountdown* countdown, float width);
void ui_countdown_set_time(UiCountdown* countdown, float seconds);
inline void ui_countdown_set_warning(UiCountdown* countdown, float seconds) { countdown->warning_time = seconds; }
// The time less dt, never below 0.0.
void ui_countdown_tick(UiCountdown* countdown, float dt);
uint8_t ui_countdown_is_low(const UiCountdown* countdown);
// The parts' texts from the time: whole minutes and the seconds left over,
// the time rounded up to the whole second.
void ui_countdown_format(UiCountdown* countdown);
// The colour to the three parts.
void ui_apply_to_three_parts(UiCountdown* countdown, const Vec4* colour);

}  // namespace vantor
