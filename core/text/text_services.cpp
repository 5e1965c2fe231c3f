/*
 * Turns second counts into text in two separate static buffers, so one result of each formatter
 * can be held at once, and offers a stateless id lookup and interpolation.
 */
#include "core/text/text_services.h"

#include <cmath>
#include <cstdio>

#include "core/text/text_constants.h"

namespace vantor {

namespace {
char g_hms[kDurationTextSize];
char g_ms[kDurationTextSize];
}  // namespace

const char* format_duration_hms(uint32_t seconds) {
  std::snprintf(g_hms, sizeof g_hms, kDurationHmsFormat, seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return g_hms;
}

const char* format_duration_ms(uint32_t seconds) {
  // 3725 seconds gives 2 and 5: the full hour is dropped.
  std::snprintf(g_ms, sizeof g_ms, kDurationMsFormat, (seconds / 60) % 60, seconds % 60);
  return g_ms;
}

uint32_t message_id_for_slot18(uint32_t n) { return n < kSlot18Count ? kSlot18FirstMessage + n : 0; }

float float_lerp(float t, float a, float b) {
  const float d = b - a;
  return std::fma(d, t, a);
}

}  // namespace vantor
