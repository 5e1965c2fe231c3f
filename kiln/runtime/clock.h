#pragma once

#include <cstdint>

namespace kiln::chrono {

class Clock {
 public:
  // Ticks of the guest time base per second.
  static constexpr uint64_t kGuestTickFrequency = 50'000'000;
  // Monotonic tick count since the first call in the process.
  static uint64_t QueryGuestTickCount();
  static uint64_t QueryGuestTickFrequency() { return kGuestTickFrequency; }
};

}  // namespace kiln::chrono
