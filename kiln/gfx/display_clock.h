// The display's clock as the graphics library's present waits for it: a tick
// every 1/60 s of a steady clock. A present whose back end does not wait for
// the display itself (the null back end, a GL swap without a honoured swap
// interval) sleeps until the next tick, so the title never runs faster than
// the display.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kiln::gfx {

class DisplayClock {
 public:
  using Clock = std::chrono::steady_clock;
  explicit DisplayClock(std::chrono::nanoseconds tick);

  // Sleeps until the next tick after now: never longer than one tick, and
  // not at all while stopped. False when the wait was cut short by stop().
  bool wait_next_tick();
  // Ends a wait in progress and makes later ones return at once: the window
  // is closing and nothing is being shown any more.
  void stop();
  // Waits again (a new window).
  void restart();
  bool stopped() const;

  // Whole ticks since the clock started.
  uint64_t tick_index() const;
  std::chrono::nanoseconds tick() const { return tick_; }
  // Threads inside wait_next_tick, and the waits ever started (tests).
  int waiters() const;
  uint64_t wait_count() const;

 private:
  // Asleep until the deadline on the stop word itself where the host has
  // such a sleep, else on the condition.
  bool sleep_until(Clock::time_point deadline);

  const std::chrono::nanoseconds tick_;
  const Clock::time_point origin_;
#if !defined(__linux__)
  std::mutex mutex_;
  std::condition_variable cv_;
#endif
  std::atomic<uint32_t> stopped_{0};
  std::atomic<int> waiters_{0};
  std::atomic<uint64_t> wait_count_{0};
};

// The clock d3d_present paces by.
DisplayClock& display_clock();

}  // namespace kiln::gfx
