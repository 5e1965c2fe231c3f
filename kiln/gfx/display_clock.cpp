#include "kiln/gfx/display_clock.h"

#include "kiln/gfx/constants.h"

#if defined(__linux__)
#include "kiln/kernel/futex_word.h"
#endif

namespace kiln::gfx {

DisplayClock::DisplayClock(std::chrono::nanoseconds tick)
    : tick_(tick.count() > 0 ? tick : std::chrono::nanoseconds(1)), origin_(Clock::now()) {}

uint64_t DisplayClock::tick_index() const {
  return uint64_t((Clock::now() - origin_) / tick_);
}

bool DisplayClock::wait_next_tick() {
  const Clock::time_point next = origin_ + tick_ * (tick_index() + 1);
  waiters_.fetch_add(1, std::memory_order_seq_cst);
  wait_count_.fetch_add(1, std::memory_order_relaxed);
  const bool cut = sleep_until(next);
  waiters_.fetch_sub(1, std::memory_order_seq_cst);
  return !cut;
}

#if defined(__linux__)
// A timed wait on a condition takes its mutex back as contended, and its
// unlock then enters the kernel to wake nobody: each paced present paid for
// that. The futex's own deadline is on the steady clock (CLOCK_MONOTONIC).
bool DisplayClock::sleep_until(Clock::time_point deadline) {
  for (;;) {
    if (stopped_.load(std::memory_order_seq_cst) != 0) return true;
    if (Clock::now() >= deadline) return false;
    kernel::futex_sleep_until(stopped_, 0u, deadline);
  }
}

void DisplayClock::stop() {
  stopped_.store(1, std::memory_order_seq_cst);
  kernel::futex_wake_all(stopped_);
}
#else
bool DisplayClock::sleep_until(Clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return cv_.wait_until(lock, deadline, [this] { return stopped_.load() != 0; });
}

void DisplayClock::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_.store(1);
  }
  cv_.notify_all();
}
#endif

void DisplayClock::restart() { stopped_.store(0, std::memory_order_seq_cst); }

bool DisplayClock::stopped() const { return stopped_.load(std::memory_order_seq_cst) != 0; }

int DisplayClock::waiters() const { return waiters_.load(std::memory_order_seq_cst); }

uint64_t DisplayClock::wait_count() const { return wait_count_.load(std::memory_order_relaxed); }

DisplayClock& display_clock() {
  static DisplayClock clock{std::chrono::nanoseconds(kDisplayTickNanoseconds)};
  return clock;
}

}  // namespace kiln::gfx
