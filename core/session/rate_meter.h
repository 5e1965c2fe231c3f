// Traffic records of the session layer: a meter of bytes per second and the
// token bucket that limits the bytes the session manager sends per step.
// Both count time in the session's uncorrected milliseconds.
#pragma once

#include <cstdint>

namespace vantor {

struct RateMeter {
  uint32_t pending = 0;       // bytes added since the last update
  uint32_t window_start = 0;  // clock at the last update; 0 while unused
  uint32_t elapsed_ms = 0;    // milliseconds of the current window
  uint32_t elapsed_bytes = 0; // bytes of the current window
  float rate = 0.0f;          // last measured bytes per second
};

struct SendBudget {
  uint32_t pending = 0;      // bytes added since the last update
  uint32_t last_update = 0;  // clock at the last update; 0 before the first
  float tokens = 0.0f;       // bytes that may still be sent; may go negative
  float rate = 0.0f;         // refill per second; 0 or less: no limit
  float capacity = 0.0f;     // the most tokens the bucket holds
};

void rate_meter_init(RateMeter* meter);
// Counts bytes; the first non-zero add of an unused record starts its clock.
void rate_meter_add(RateMeter* meter, uint32_t bytes);
void rate_meter_add(SendBudget* budget, uint32_t bytes);
// Folds the pending bytes into the window; the rate changes once a window
// reaches a second.
void rate_meter_update(RateMeter* meter);

void send_budget_init(SendBudget* budget);
// Stores both when neither is negative; otherwise changes nothing.
void send_budget_set(SendBudget* budget, float rate, float capacity);
// The bytes that may be sent now: -1 without a limit, else the whole tokens
// (0 while in debt). Pending bytes are paid and the clock taken in any case.
int32_t send_budget_update(SendBudget* budget);

// The session manager's second record is a send budget.
inline void session_record_init(SendBudget* record) { send_budget_init(record); }

// An auxiliary record with all five fields zero.
RateMeter* aux_record_zero(RateMeter* out);

}  // namespace vantor
