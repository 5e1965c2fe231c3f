#include "render/floating_messages/floating_messages.h"

#include <cstdarg>
#include <cstdio>

namespace vantor {

namespace {
constexpr size_t kMessageText = 256;
// Old messages go first once this many are kept.
constexpr size_t kKeptMessages = 64;
std::vector<FloatingMessage> g_messages;
std::vector<FloatingMessage> g_popups;

void keep(std::vector<FloatingMessage>& list, const Vec4* position, float start, float value, int32_t count,
          const char* format, va_list args) {
  char text[kMessageText];
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  if (list.size() >= kKeptMessages) list.erase(list.begin());
  FloatingMessage m;
  if (position) m.position = *position;
  m.start = start;
  m.value = value;
  m.count = count;
  m.text = text;
  list.push_back(std::move(m));
}
}  // namespace

void message_printf(const Vec4* position, float start, float value, int32_t count, const char* format, ...) {
  va_list args;
  va_start(args, format);
  keep(g_messages, position, start, value, count, format, args);
  va_end(args);
}

const std::vector<FloatingMessage>& floating_messages() { return g_messages; }
void floating_messages_clear() { g_messages.clear(); }

void popup_printf(const Vec4* position, float start, float value, int32_t count, const char* format, ...) {
  va_list args;
  va_start(args, format);
  keep(g_popups, position, start, value, count, format, args);
  va_end(args);
}

const std::vector<FloatingMessage>& floating_popups() { return g_popups; }
void floating_popups_clear() { g_popups.clear(); }

void floating_messages_draw() {}

// pending: the texts' timers, with the randomised set-ups.
void floating_texts_step() {}

}  // namespace vantor
