/*
 * Measures traffic and limits it, both from byte counts that callers add between updates. Adding
 * only accumulates pending bytes; the update calls fold them in against the elapsed session clock,
 * the meter into a window that yields a rate, the budget into a token balance that yields an
 * allowance.
 */
#include "core/session/rate_meter.h"

#include <cmath>
#include <limits>

#include "core/session/session_clock.h"
#include "core/session/session_constants.h"

namespace vantor {

namespace sc = session_constants;

void rate_meter_init(RateMeter* meter) {
  meter->pending = 0;
  meter->window_start = 0;
  meter->elapsed_ms = 0;
  meter->elapsed_bytes = 0;
  meter->rate = sc::kSharedZero;
}

namespace {

void add_bytes(uint32_t& pending, uint32_t& started, uint32_t bytes) {
  if (bytes != 0 && pending == 0 && started == 0) started = session_elapsed_ms();
  pending += bytes;
}

}  // namespace

void rate_meter_add(RateMeter* meter, uint32_t bytes) {
  add_bytes(meter->pending, meter->window_start, bytes);
}
void rate_meter_add(SendBudget* budget, uint32_t bytes) {
  add_bytes(budget->pending, budget->last_update, bytes);
}

void rate_meter_update(RateMeter* meter) {
  if (meter->window_start == 0) return;
  const uint32_t now = session_elapsed_ms();
  if (now != meter->window_start) {
    meter->elapsed_bytes += meter->pending;
    meter->pending = 0;
    // The unsigned difference stays right when the millisecond clock wraps.
    meter->elapsed_ms += now - meter->window_start;
    meter->window_start = now;
  }
  if (meter->elapsed_ms >= sc::kRateWindowMs) {
    // 1500 bytes over 1200 ms give 1000 * 1500 / 1200 = 1250 bytes per second; dividing by the
    // real length allows for windows that overrun.
    meter->rate = sc::kRateScale * float(meter->elapsed_bytes) / float(meter->elapsed_ms);
    meter->elapsed_ms = 0;
    meter->elapsed_bytes = 0;
  }
}

void send_budget_init(SendBudget* budget) {
  budget->pending = 0;
  budget->last_update = 0;
  budget->tokens = sc::kSharedZero;
  budget->rate = sc::kBudgetDefault;
  budget->capacity = sc::kBudgetDefault;
}

void send_budget_set(SendBudget* budget, float rate, float capacity) {
  if (rate < 0.0f || capacity < 0.0f) return;
  budget->rate = rate;
  budget->capacity = capacity;
}

int32_t send_budget_update(SendBudget* budget) {
  const uint32_t now = session_elapsed_ms();
  int32_t result = -1;
  if (budget->rate > 0.0f) {
    // Debt is paid before the refill: 100 tokens, 300 pending bytes and 50 ms at rate 1000 leave
    // 100 - 300 + 50 = -150, so the answer is 0.
    budget->tokens -= float(budget->pending);
    if (now != budget->last_update) {
      const float refill = float(now - budget->last_update) * budget->rate;
      budget->tokens = std::fma(refill, sc::kBudgetScale, budget->tokens);
      if (budget->tokens > budget->capacity) budget->tokens = budget->capacity;
    }
    result = 0;
    if (budget->tokens > 0.0f) {
      const float whole = std::floor(budget->tokens);
      // Converting a float beyond the int32_t range is undefined, so large balances are clamped
      // first.
      result = whole >= float(std::numeric_limits<int32_t>::max())
                   ? std::numeric_limits<int32_t>::max()
                   : int32_t(whole);
    }
  }
  // Taken even without a limit, so a rate set later earns no refill for the unlimited time.
  budget->last_update = now;
  budget->pending = 0;
  return result;
}

RateMeter* aux_record_zero(RateMeter* out) {
  *out = RateMeter{};
  return out;
}

}  // namespace vantor
