// The floating messages drawn in screen space over the play: texts placed
// at a world position that the UI draw projects to the screen. Messages
// and points popups keep buffers of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct FloatingMessage {
  Vec4 position;
  float start = 0.0f;
  float value = 0.0f;
  int32_t count = 0;
  std::string text;
};

// Formats the text (at most 255 characters kept) and queues the message at
// the position. The messages' timers and drawing come with the
// randomised set-ups; until then they are kept in order, newest last.
void message_printf(const Vec4* position, float start, float value, int32_t count, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
const std::vector<FloatingMessage>& floating_messages();
void floating_messages_clear();

// The same into the second buffer, the points popups.
void popup_printf(const Vec4* position, float start, float value, int32_t count, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
const std::vector<FloatingMessage>& floating_popups();
void floating_popups_clear();

// No messages are drawn yet.
void floating_messages_draw();
// The floating texts' per-frame step (the world update calls it once a frame).
void floating_texts_step();

}  // namespace vantor
