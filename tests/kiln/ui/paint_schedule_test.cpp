#include "kiln/ui/paint_schedule.h"

#include <gtest/gtest.h>

namespace kiln::ui {
namespace {

using namespace std::chrono_literals;
using Clock = PaintSchedule::Clock;

// The loop's paints keep to deadlines one period apart whatever the waits
// and the paints take; a loop a whole period behind paints once, no burst.
TEST(PaintScheduleTest, DeadlinesHoldTheRateWithoutBursts) {
  const Clock::time_point t0{};
  PaintSchedule s(10ms, t0);
  EXPECT_TRUE(s.due(t0));
  EXPECT_EQ(s.time_to_next(t0), 0ns);
  s.painted(t0);
  EXPECT_FALSE(s.due(t0 + 9ms));
  EXPECT_EQ(s.time_to_next(t0 + 4ms), 6ms);
  // A wait that overslept by 3 ms does not shift the next deadline.
  s.painted(t0 + 13ms);
  EXPECT_EQ(s.next(), t0 + 20ms);
  // A paint that started a whole period late sets the phase from then.
  s.painted(t0 + 45ms);
  EXPECT_EQ(s.next(), t0 + 55ms);
  EXPECT_FALSE(s.due(t0 + 50ms));
}

}  // namespace
}  // namespace kiln::ui
