#include "kiln/gfx/display_clock.h"

#include "kiln/gfx/constants.h"

namespace kiln::gfx {

DisplayClock::DisplayClock(std::chrono::nanoseconds tick)
    : tick_(tick.count() > 0 ? tick : std::chrono::nanoseconds(1)), origin_(Clock::now()) {}

uint64_t DisplayClock::tick_index() const {
  return uint64_t((Clock::now() - origin_) / tick_);
}

bool DisplayClock::wait_next_tick() {
  const Clock::time_point next = origin_ + tick_ * (tick_index() + 1);
  std::unique_lock<std::mutex> lock(mutex_);
  ++waiters_;
  ++wait_count_;
  // A deadline, not a duration: a spurious wake-up never lengthens the wait.
  const bool cut = cv_.wait_until(lock, next, [this] { return stopped_; });
  --waiters_;
  return !cut;
}

void DisplayClock::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  cv_.notify_all();
}

void DisplayClock::restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = false;
}

bool DisplayClock::stopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

int DisplayClock::waiters() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiters_;
}

uint64_t DisplayClock::wait_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return wait_count_;
}

DisplayClock& display_clock() {
  static DisplayClock clock{std::chrono::nanoseconds(kDisplayTickNanoseconds)};
  return clock;
}

}  // namespace kiln::gfx
