/*
 * Latches a flag on the first call and returns 0 from each.
 */
#include "platform/system/handler_records.h"

namespace vantor {

namespace {
uint8_t g_done = 0;
}  // namespace

uint32_t platform_handler_records_setup() {
  if (g_done) return 0;
  g_done = 1;
  return 0;
}

}  // namespace vantor
