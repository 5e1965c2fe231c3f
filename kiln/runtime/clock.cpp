#include "kiln/runtime/clock.h"

#include <chrono>

namespace kiln::chrono {

uint64_t Clock::QueryGuestTickCount() {
  using steady = std::chrono::steady_clock;
  static const steady::time_point start = steady::now();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now() - start).count();
  // 50 MHz: one tick every 20 ns.
  return static_cast<uint64_t>(ns) / (1'000'000'000 / kGuestTickFrequency);
}

}  // namespace kiln::chrono
