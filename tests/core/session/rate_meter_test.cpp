#include "core/session/rate_meter.h"

#include <gtest/gtest.h>

#include "core/session/session_clock.h"
#include "core/session/session_context.h"

namespace vantor {
namespace {

// A machine's clock driven by hand; the tick base is taken at 10000.
struct Clock {
  Clock() {
    context.tick_ms = [this] { return 10000 + now; };
    (void)session_elapsed_ms();
  }
  SessionContext context;
  SessionContextScope scope{&context};
  uint32_t now = 0;
};

TEST(RateMeter, MeasuresOncePerWindowOfASecond) {
  Clock clock;
  RateMeter meter;
  rate_meter_init(&meter);
  clock.now = 100;
  rate_meter_add(&meter, 0);
  rate_meter_update(&meter);
  EXPECT_EQ(meter.window_start, 0u);  // an add of 0 does not start it
  EXPECT_EQ(meter.elapsed_ms, 0u);

  rate_meter_add(&meter, 200);
  EXPECT_EQ(meter.window_start, 100u);
  clock.now = 700;
  rate_meter_update(&meter);
  EXPECT_EQ(meter.elapsed_bytes, 200u);
  EXPECT_EQ(meter.elapsed_ms, 600u);
  EXPECT_EQ(meter.rate, 0.0f);
  rate_meter_add(&meter, 400);
  EXPECT_EQ(meter.window_start, 700u);  // a running meter keeps its clock
  clock.now = 1300;
  rate_meter_update(&meter);
  EXPECT_EQ(meter.rate, 1000.0f * 600.0f / 1200.0f);
  EXPECT_EQ(meter.elapsed_ms, 0u);
  EXPECT_EQ(meter.elapsed_bytes, 0u);
  EXPECT_EQ(meter.pending, 0u);
  clock.now = 1500;
  rate_meter_update(&meter);
  EXPECT_EQ(meter.rate, 500.0f);  // kept until the next full window
}

TEST(SendBudget, RefillsDebtsAndLimits) {
  Clock clock;
  SendBudget budget;
  send_budget_init(&budget);
  // Without a rate there is no limit; pending bytes are still paid.
  rate_meter_add(&budget, 70);
  EXPECT_EQ(send_budget_update(&budget), -1);
  EXPECT_EQ(budget.pending, 0u);

  send_budget_set(&budget, -1.0f, 10.0f);
  send_budget_set(&budget, 10.0f, -1.0f);
  EXPECT_EQ(budget.rate, 0.0f);
  send_budget_set(&budget, 1000.0f, 300.0f);
  EXPECT_EQ(budget.capacity, 300.0f);

  struct Step {
    uint32_t now;
    uint32_t sent;  // bytes counted before the update
    float tokens;
    int32_t answer;
  };
  const Step steps[] = {
      {100, 0, 100.0f, 100},   // 100 ms at 1000 bytes per second
      {100, 90, 10.0f, 10},    // no time passed: only the payment
      {100, 50, -40.0f, 0},    // a debt
      {120, 0, -20.0f, 0},     // refills pay it off first
      {160, 0, 20.0f, 20},
      {900, 0, 300.0f, 300},   // capped at the capacity
  };
  for (const Step& s : steps) {
    clock.now = s.now;
    rate_meter_add(&budget, s.sent);
    EXPECT_EQ(send_budget_update(&budget), s.answer) << s.now;
    EXPECT_NEAR(budget.tokens, s.tokens, 1e-3f) << s.now;
    EXPECT_EQ(budget.last_update, s.now);
  }
}

TEST(SendBudget, RefillIsOneFusedMultiplyAdd) {
  Clock clock;
  SendBudget budget;
  send_budget_init(&budget);
  send_budget_set(&budget, 1000.0f, 100.0f);
  clock.now = 40;
  send_budget_update(&budget);
  budget.tokens = 0.1f;
  clock.now = 42;
  send_budget_update(&budget);
  const float once = float(2000.0 * double(0.001f) + double(0.1f));
  volatile float product = 2000.0f * 0.001f;
  volatile float twice = product + 0.1f;
  EXPECT_EQ(budget.tokens, once);
  EXPECT_NE(budget.tokens, float(twice));
}

TEST(TrafficRecords, InitialisersAndTheZeroRecord) {
  SendBudget record;
  record.tokens = 5.0f;
  record.pending = 3;
  session_record_init(&record);
  EXPECT_EQ(record.tokens, 0.0f);
  EXPECT_EQ(record.pending, 0u);
  RateMeter aux{1, 2, 3, 4, 5.0f};
  EXPECT_EQ(aux_record_zero(&aux), &aux);
  EXPECT_EQ(aux.pending + aux.window_start + aux.elapsed_ms + aux.elapsed_bytes, 0u);
  EXPECT_EQ(aux.rate, 0.0f);
}

}  // namespace
}  // namespace vantor
