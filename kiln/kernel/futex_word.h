// A 32-bit word to sleep on with the kernel's futex, for the runtime's own
// waits that must not go through a condition's mutex. Linux only.
#pragma once

#if defined(__linux__)

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kiln::kernel {

// Sleeps while the word still holds `seen`, until a wake or the deadline
// (the steady clock's, CLOCK_MONOTONIC); may also return early for no
// reason, so the caller checks its condition and the clock again.
void futex_sleep_until(std::atomic<uint32_t>& word, uint32_t seen, std::chrono::steady_clock::time_point deadline);
// Wakes every sleeper on the word.
void futex_wake_all(std::atomic<uint32_t>& word);

}  // namespace kiln::kernel

#endif
