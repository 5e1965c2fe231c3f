// The input event record the UI input pump builds for every routed event,
// and the handler routine that game flow installs as the UI manager's
// input handler. They live here so that game flow can read the record
// below the UI toolkit.
#pragma once

#include <cstdint>
#include <cstring>

namespace vantor {

// Words in order: a first word, the buttons, the action bits, three
// analogue values, a seventh word, the held count, the contact byte, the
// pointer position, a second position and a last float (the event's time).
struct UiInputEvent {
  uint32_t words[16] = {};
};

namespace ui_event_words {
inline constexpr int kActionFlags = 2;
inline constexpr int kHeldCount = 7;
inline constexpr int kEventTime = 15;
}  // namespace ui_event_words

inline uint32_t ui_event_flags(const UiInputEvent& e) { return e.words[ui_event_words::kActionFlags]; }
inline int32_t ui_event_count(const UiInputEvent& e) { return int32_t(e.words[ui_event_words::kHeldCount]); }
inline float ui_event_time(const UiInputEvent& e) {
  float t;
  std::memcpy(&t, &e.words[ui_event_words::kEventTime], sizeof t);
  return t;
}
inline void ui_event_set(UiInputEvent& e, uint32_t flags, int32_t count, float time) {
  e.words[ui_event_words::kActionFlags] = flags;
  e.words[ui_event_words::kHeldCount] = uint32_t(count);
  std::memcpy(&e.words[ui_event_words::kEventTime], &time, sizeof time);
}

// A handler routine of a handler adaptor: the adaptor's object, the UI
// manager, the event kind and the event; the result is the routing result.
using UiHandlerRoutine = int32_t (*)(void* object, void* manager, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
