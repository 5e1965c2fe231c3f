#include "kiln/kernel/kernel_clock.h"

#include <atomic>
#include <chrono>

namespace kiln::kernel {

namespace {

uint64_t HostTicks() {
  static const auto origin = std::chrono::steady_clock::now();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now() - origin)
                .count();
  // 20 ns per tick at 50 MHz; start above 0 so no caller sees a zero count.
  return static_cast<uint64_t>(ns) / (1'000'000'000 / kGuestTickFrequency) + 1;
}

std::atomic<GuestTickSource> g_source{nullptr};

}  // namespace

uint64_t KeQueryPerformanceFrequency() { return kGuestTickFrequency; }

uint64_t QueryGuestTickCount() {
  GuestTickSource source = g_source.load(std::memory_order_acquire);
  return source ? source() : HostTicks();
}

void SetGuestTickSource(GuestTickSource source) {
  g_source.store(source, std::memory_order_release);
}

}  // namespace kiln::kernel
