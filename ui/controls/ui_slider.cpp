/*
 * Runs a horizontal slider whose value, held between two clamp limits, places a knob within a
 * track. ui_slider_build must come first, since sizing, layout and the room read the knob or the
 * track. The room is the distance the knob can travel; value times room plus half the knob's width
 * gives the knob's centre. Direct sets, a rate applied at the next update and pointer drags change
 * the same value and then lay out the knob again.
 */
#include "ui/controls/ui_slider.h"

#include <cmath>

#include "ui/constants.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr int32_t kPress = 3;
constexpr int32_t kMove = 6;
constexpr int32_t kReleaseOver = 5;
constexpr int32_t kReleaseOff = 4;

}  // namespace

float ui_slider_clamp(float value) {
  if (value <= 0.0f) return uc::kSliderValueLow;
  if (value >= 1.0f) return uc::kSliderValueHigh;
  return value;
}

UiSlider::UiSlider() : UiElement(nullptr), value(uc::kHalfFactor) {}

void ui_slider_delete(UiSlider* slider, uint32_t flags) { slider->destroy(flags); }

// Attaching and measuring do not place the knob; that waits for the first ui_slider_layout,
// reached through a set value, an update that changes the value or a drag.
void ui_slider_build(UiSlider* slider, UiFrame* track, UiImage* knob) {
  if (track == nullptr) {
    track = new UiFrame;
    const char* names[kFrameSlots] = {};
    names[kFrameTopLeft] = uc::kSliderTrackImages[0];
    names[kFrameTopRight] = uc::kSliderTrackImages[1];
    names[kFrameBottomLeft] = uc::kSliderTrackImages[2];
    names[kFrameBottomRight] = uc::kSliderTrackImages[3];
    names[kFrameTop] = uc::kSliderTrackImages[4];
    names[kFrameBottom] = uc::kSliderTrackImages[5];
    ui_frame_set_images(track, names);
  }
  // Stored before the room is measured, because the slider's own bounds come from the track in
  // update_bounds.
  slider->track = track;
  if (knob == nullptr) {
    knob = new UiImage;
    ui_image_set_texture(knob, uc::kSliderKnobImage, 0);
  }
  slider->knob = knob;
  slider->add_child(track);
  slider->add_child(knob);
  ui_slider_measure_room(slider);
}

void ui_slider_set_size(UiSlider* slider, float width, float height) {
  ui_frame_set_size(slider->track, width, height);
  ui_slider_measure_room(slider);
}

void ui_slider_set_value(UiSlider* slider, float value) {
  slider->speed = 0.0f;
  slider->value = ui_slider_clamp(value);
  ui_slider_layout(slider);
}

float ui_slider_get_value(const UiSlider* slider) { return slider->value; }
void ui_slider_set_speed(UiSlider* slider, float rate) { slider->speed = rate; }

void ui_slider_measure_room(UiSlider* slider) {
  slider->room = ui_element_bounds_width(slider) - ui_element_bounds_width(slider->knob);
}

void ui_slider_layout(UiSlider* slider) {
  float b[4], k[4];
  ui_element_get_bounds(b, slider);
  ui_element_get_bounds(k, slider->knob);
  // The knob is placed by its centre: with room 180, a knob 20 wide and value 0.5, x is 180 * 0.5
  // + 10 = 100.
  const float x = std::fma(slider->room, slider->value, (k[2] - k[0]) * uc::kHalfFactor);
  const float y = (b[3] - b[1]) * uc::kHalfFactor;
  ui_element_set_centre(slider->knob, x, y);
}

// The rate is spent by one update, so it must be set again to keep the knob moving: value 0.3 with
// speed 0.5 and dt 0.1 becomes 0.35.
void UiSlider::update(float dt) {
  UiElement::update(dt);
  const float previous = value;
  const float next = ui_slider_clamp(std::fma(speed, dt, value));
  value = next;
  if (!(next == previous)) ui_slider_layout(this);
  speed = 0.0f;
}

bool UiSlider::handle_input(int32_t kind, const UiInputEvent* event) {
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (knob == nullptr) return false;
  Vec4 p;
  ui_element_get_world_position(&p, knob);
  float k[4];
  ui_element_get_bounds(k, knob);
  const float px = event->last_marker_position[0], py = event->last_marker_position[1];
  switch (kind) {
    case kPress:
      if (dragging == 0 && px >= p.x && px <= p.x + (k[2] - k[0]) && py >= p.y && py <= p.y + (k[3] - k[1])) {
        dragging = 1;
        return true;
      }
      return false;
    case kMove: {
      if (dragging == 0) return false;
      Vec4 s;
      ui_element_get_world_position(&s, this);
      const float w = ui_element_bounds_width(this);
      const float h = (k[2] - k[0]) * uc::kHalfFactor;
      // Past either end the move is consumed and the drag goes on, but the value stays as it was.
      if (px < s.x + h || px > s.x + w - h) return true;
      // A pending rate would push the knob off the pointer at the next update. With half-width 10
      // and room 180, a pointer 55 from the left gives (55 - 10) / 180 = 0.25.
      speed = 0.0f;
      // A knob as wide as the track has no room to move in.
      value = room > 0.0f ? ui_slider_clamp((px - (s.x + h)) / room) : value;
      ui_slider_layout(this);
      return true;
    }
    case kReleaseOver:
    case kReleaseOff:
      dragging = 0;
      return false;
    default:
      return false;
  }
}

void UiSlider::update_bounds() {
  if (track == nullptr)
    ui_element_clear_bounds(this);
  else
    ui_element_bounds_from(this, track);
}

}  // namespace vantor
