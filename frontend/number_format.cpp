/*
 * Formats whole numbers with grouped digits, writing into static buffers used in turn so that
 * several results can be live at once.
 */
#include "frontend/number_format.h"

#include <cstdio>
#include <cstring>

namespace vantor {

namespace {
constexpr int kBuffers = 8;
constexpr size_t kBufferSize = 64;
constexpr char kGroupSeparator = ',';

char g_buffers[kBuffers][kBufferSize];
int g_next = 0;
}  // namespace

const char* format_number_grouped(int64_t value) {
  char* out = g_buffers[g_next];
  g_next = (g_next + 1) % kBuffers;
  char digits[24];
  // The magnitude as unsigned, so the lowest value has one too.
  const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  const int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(magnitude));
  size_t at = 0;
  if (value < 0) out[at++] = '-';
  for (int i = 0; i < n; ++i) {
    // A separator goes in wherever the digits left are a multiple of three, so 1234567 gets one
    // before i = 1 and i = 4: 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out[at++] = kGroupSeparator;
    out[at++] = digits[i];
  }
  out[at] = '\0';
  return out;
}

}  // namespace vantor
