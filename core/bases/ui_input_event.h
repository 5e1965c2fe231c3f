// The input event the UI input pump hands to every handler (the front end's
// 64-byte input record), and the handler routine that game flow installs as
// the UI manager's input handler. They live here so that game flow can read
// the record below the widget toolkit.
#pragma once

#include <cstdint>

#include "core/bases/front_end_input.h"

namespace vantor {

class UiElement;

// The buttons in `mask`, the action bits in `reserved_word`, the held count
// in `marker_count` and the event's time in `step_time`.
using UiInputEvent = FrontEndInput;

inline uint32_t ui_event_flags(const UiInputEvent& e) { return e.reserved_word; }
inline int32_t ui_event_count(const UiInputEvent& e) { return int32_t(e.marker_count); }
inline float ui_event_time(const UiInputEvent& e) { return e.step_time; }
inline void ui_event_set(UiInputEvent& e, uint32_t flags, int32_t count, float time) {
  e.reserved_word = flags;
  e.marker_count = uint32_t(count);
  e.step_time = time;
}

// A handler adaptor's routine: the adaptor's object, the element the event
// comes from (null for the input no element takes), the event kind and the
// event; the result is the routing result.
using UiHandlerRoutine = int32_t (*)(void* object, UiElement* source, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
