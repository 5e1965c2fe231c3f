// Input routing: list dispatch offers an event to the elements that take
// input, topmost (last listed) first; pointer routing gives a gesture to the
// element under the pointer when the button went down, which holds the
// capture until the release. What no element takes goes to the manager's
// fallback handler.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Event kinds handed to handle_input.
inline constexpr int32_t kUiInputList = 1;
inline constexpr int32_t kUiPointerPress = 3;
inline constexpr int32_t kUiPointerReleaseOutside = 4;
inline constexpr int32_t kUiPointerReleaseInside = 5;
inline constexpr int32_t kUiPointerHeld = 6;
// Sources the fallback handler is told.
inline constexpr int32_t kUiFallbackList = 1;
inline constexpr int32_t kUiFallbackPointer = 2;

// 1 when an element took the event, else the fallback's answer or 0.
int32_t ui_input_dispatch(UiInputEvent* event);
// 1 while a gesture reached an element, else the fallback's answer or 0.
int32_t ui_pointer_route(UiInputEvent* event);
inline int32_t ui_manager_pad_event(UiInputEvent* event) { return ui_input_dispatch(event); }
inline int32_t ui_manager_pointer_event(UiInputEvent* event) { return ui_pointer_route(event); }
// 1 when the squared distance of the points is below the drag threshold.
uint8_t ui_points_within_drag(const float* a, const float* b);
// The router's held byte and points back to their start (tests, teardown).
void ui_pointer_router_reset();

// The press highlight: set on capture, following the pointer while held.
inline void ui_element_set_pressed(UiElement* element, uint8_t value) { ui_element_set_pointer_inside(element, value); }

}  // namespace vantor
