#include "render/floating_messages/floating_messages.h"

#include <cstdarg>
#include <cstdio>

namespace vantor {

namespace {
constexpr size_t kMessageText = 256;
// Old messages go first once this many are kept.
constexpr size_t kKeptMessages = 64;
std::vector<FloatingMessage> g_messages;
}  // namespace

void message_printf(const Vec4* position, float start, float value, int32_t count, const char* format, ...) {
  char text[kMessageText];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  va_end(args);
  if (g_messages.size() >= kKeptMessages) g_messages.erase(g_messages.begin());
  FloatingMessage m;
  if (position) m.position = *position;
  m.start = start;
  m.value = value;
  m.count = count;
  m.text = text;
  g_messages.push_back(std::move(m));
}

const std::vector<FloatingMessage>& floating_messages() { return g_messages; }
void floating_messages_clear() { g_messages.clear(); }

void floating_messages_draw() {}

}  // namespace vantor
