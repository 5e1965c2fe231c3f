// The guest's performance counter: a fixed frequency and a monotonic tick
// count. The runtime's guest clock reads the same source.
#pragma once

#include <cstdint>

namespace kiln::kernel {

constexpr uint64_t kGuestTickFrequency = 50'000'000;

// Ticks per second of QueryGuestTickCount.
uint64_t KeQueryPerformanceFrequency();

// Monotonic 64-bit tick count at kGuestTickFrequency.
uint64_t QueryGuestTickCount();

// Replaces the tick source (tests drive time by hand); nullptr restores the
// host's monotonic clock.
using GuestTickSource = uint64_t (*)();
void SetGuestTickSource(GuestTickSource source);

}  // namespace kiln::kernel
