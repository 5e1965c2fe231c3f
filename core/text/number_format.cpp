#include "core/text/number_format.h"

#include <cstdio>
#include <cstring>

#include "core/text/message_texts.h"
#include "core/text/text_constants.h"
#include "platform/maths/number_helpers.h"

namespace vantor {

char* format_number_grouped(char* out, size_t size, int64_t value) {
  if (out == nullptr || size == 0) return out;
  // The magnitude as unsigned, so the smallest value keeps its digits.
  const bool negative = value < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  // Built from the last digit back in a buffer of its own, not through two
  // strings and a format: every kill's popup asks. Twenty digits, six
  // separators and the sign at most.
  char text[32];
  char* const end = text + sizeof text;
  char* first = end;
  int32_t digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--first = kDigitGroupSeparator;
    *--first = char('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  // Cut to size as the format would: what fits, then the terminator; no
  // room at all writes nothing.
  if (size == 0) return out;
  const size_t length = size_t(end - first);
  const size_t kept = length < size ? length : size - 1;
  std::memcpy(out, first, kept);
  out[kept] = '\0';
  return out;
}

namespace {
constexpr int kNumberBuffers = 8;
constexpr int kNumberBufferSize = 64;
// The title's fixed text in place of every number, while the switch is set.
constexpr bool kFixedNumberTextSwitch = false;
constexpr const char kFixedNumberText[] = "";
char number_text_buffers[kNumberBuffers][kNumberBufferSize];
int32_t number_text_index = 0;
}  // namespace

uint64_t number_scale_suffix(char* suffix_out, uint64_t value) {
  const uint32_t magnitude = u64_decimal_magnitude(value);
  suffix_out[0] = '\0';
  if (magnitude >= 12) {
    suffix_out[0] = 'M';
    return value / 1000000u;
  }
  if (magnitude >= 9) {
    suffix_out[0] = 'k';
    return value / 1000u;
  }
  return value;
}

char number_group_separator(int32_t language) {
  switch (language) {
    case 1: return ' ';
    case 2:
    case 3:
    case 4: return '.';
    default: return ',';
  }
}

const char* format_number_grouped(uint64_t value) {
  if (kFixedNumberTextSwitch) return kFixedNumberText;
  number_text_index = (number_text_index + 1) % kNumberBuffers;
  char* buffer = number_text_buffers[number_text_index];
  char suffix = '\0';
  const uint64_t shown = number_scale_suffix(&suffix, value);
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(shown));
  const char separator = number_group_separator(text_language_get());
  // Right-aligned to the buffer's 63rd character, built from the last digit forwards.
  int pos = kNumberBufferSize - 2;
  buffer[pos] = '\0';
  if (suffix != '\0') buffer[--pos] = suffix;
  int count = 0;
  for (int i = n - 1; i >= 0; --i) {
    buffer[--pos] = digits[i];
    if (i == 0) break;
    if (++count == 3) {
      buffer[--pos] = separator;
      count = 0;
    }
  }
  return buffer + pos;
}

}  // namespace vantor
