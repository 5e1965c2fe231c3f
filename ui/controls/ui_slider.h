// The horizontal slider: a nine-image track and an image knob, both its
// children. Its value is the knob's place along the track, 0 at the left
// end and 1 at the right; set directly, driven for one update by a rate, or
// dragged with the pointer.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFrame;
class UiImage;

class UiSlider : public UiElement {
 public:
  UiSlider();  // ui_slider_construct

  void update(float dt) override;                                      // ui_slider_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_slider_handle_input
  void update_bounds() override;                                       // the track's bounds

  UiFrame* track = nullptr;
  UiImage* knob = nullptr;
  float value;
  float speed = 0.0f;
  float room = 0.0f;
  uint8_t dragging = 0;
};

void ui_slider_delete(UiSlider* slider, uint32_t flags);
// Takes the parts given or makes them from the title's pictures, attaches
// them and measures the knob's room.
void ui_slider_build(UiSlider* slider, UiFrame* track, UiImage* knob);
// The track's size; the room is measured again, the knob stays.
void ui_slider_set_size(UiSlider* slider, float width, float height);
void ui_slider_set_value(UiSlider* slider, float value);
float ui_slider_get_value(const UiSlider* slider);
void ui_slider_set_speed(UiSlider* slider, float rate);
void ui_slider_measure_room(UiSlider* slider);
void ui_slider_layout(UiSlider* slider);
// At or below 0 the low value, at or above 1 the high value.
float ui_slider_clamp(float value);

}  // namespace vantor
