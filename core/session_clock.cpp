/*
 * Derives the session clock from a raw tick and a base kept in the current context.
 */
#include "core/session_clock.h"

#include "core/session_constants.h"
#include "core/session_context.h"
#include "platform/timer.h"

namespace vantor {

uint32_t net_tick_ms() {
  SessionContext* context = session_context_current();
  if (context->tick_ms) return context->tick_ms();
  const double ms = double(clock_ticks_now()) * clock_seconds_per_tick() * 1000.0;
  // Going through 64 bits makes the tick wrap past 2^32.
  return uint32_t(uint64_t(ms));
}

uint32_t session_elapsed_ms() {
  SessionContext* context = session_context_current();
  const uint32_t tick = net_tick_ms();
  // A separate flag is needed because 0 is a valid base.
  if (!context->tick_base_taken) {
    context->tick_base = tick;
    context->tick_base_taken = true;
  }
  // Unsigned subtraction survives a wrap: base 4294967290 and tick 4 give 10.
  return tick - context->tick_base;
}

uint32_t session_clock_ms(const SessionManager* manager) { return session_elapsed_ms(); }

float session_clock_seconds(const SessionManager* manager) {
  return float(session_clock_ms(manager)) * session_constants::kSecondsPerMs;
}

}  // namespace vantor
