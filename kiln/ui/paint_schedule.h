// When the message loop paints: at deadlines one period apart, so the paint
// rate holds whatever the loop's waits and the paints themselves take. A
// loop that fell a whole period behind paints once and goes on a period
// from then, rather than painting a burst to catch up.
#pragma once

#include <chrono>

namespace kiln::ui {

class PaintSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  PaintSchedule(std::chrono::nanoseconds period, Clock::time_point start)
      : period_(period), next_(start) {}

  // How long the loop may wait for events before the next paint is due.
  std::chrono::nanoseconds time_to_next(Clock::time_point now) const {
    return now >= next_ ? std::chrono::nanoseconds(0) : next_ - now;
  }
  bool due(Clock::time_point now) const { return now >= next_; }
  // A paint that was due started at `now`.
  void painted(Clock::time_point now) {
    next_ += period_;
    if (next_ <= now) next_ = now + period_;
  }
  Clock::time_point next() const { return next_; }

 private:
  std::chrono::nanoseconds period_;
  Clock::time_point next_;
};

}  // namespace kiln::ui
