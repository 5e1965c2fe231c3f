/*
 * Writes text into caller buffers of a fixed size; format_one_string and format_two_strings gather
 * their arguments into an array and share the bounded writer format_strings.
 */
#include "core/text/text_copy.h"

#include <cstring>

namespace vantor {

void str_copy_trunc128(char* out, const char* text) {
  if (out == nullptr) return;
  size_t n = 0;
  if (text != nullptr)
    while (n + 1 < kText128 && text[n] != '\0') ++n;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}

namespace {

char* format_strings(char* out, size_t size, const char* format, const char* const* arguments, size_t count) {
  if (out == nullptr || size == 0) return out;
  size_t n = 0;
  auto put = [&](char c) {
    // One byte is held back for the terminator, so n ends at size - 1 at most and further
    // characters are dropped.
    if (n + 1 < size) out[n++] = c;
  };
  size_t used = 0;
  for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
    if (*p != '%') {
      put(*p);
    } else if (p[1] == '%') {
      put('%');
      ++p;
    } else if (p[1] == 's' && used < count) {
      for (const char* a = arguments[used] != nullptr ? arguments[used] : ""; *a != '\0'; ++a) put(*a);
      ++used;
      ++p;
    } else {
      // Only the percent sign is taken here: for %d the next turn copies the d as text. A %s past
      // the last argument goes the same way.
      put('%');
    }
  }
  out[n] = '\0';
  return out;
}

}  // namespace

char* format_one_string(char* out, size_t size, const char* format, const char* argument) {
  const char* arguments[] = {argument};
  return format_strings(out, size, format, arguments, 1);
}

char* format_two_strings(char* out, size_t size, const char* format, const char* first, const char* second) {
  const char* arguments[] = {first, second};
  return format_strings(out, size, format, arguments, 2);
}

}  // namespace vantor
