/*
 * Sleeps on a 32-bit word and wakes its sleepers through the raw futex system call. The kernel
 * compares the word with the expected value as it queues the sleeper, so a change made before the
 * sleep is not missed.
 */
#include "kiln/kernel/futex_word.h"

#if defined(__linux__)

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace kiln::kernel {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

void futex_sleep_until(std::atomic<uint32_t>& word, uint32_t seen, std::chrono::steady_clock::time_point deadline) {
  // A deadline 2,500,000,000 ns after the clock's epoch becomes 2 s and 500,000,000 ns.
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  timespec at{};
  at.tv_sec = time_t(since / 1'000'000'000);
  at.tv_nsec = long(since % 1'000'000'000);
  // The bitset form takes an absolute deadline: a spurious wake-up never
  // lengthens the wait.
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_BITSET_PRIVATE, seen, &at, nullptr,
          FUTEX_BITSET_MATCH_ANY);
}

void futex_wake_all(std::atomic<uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace kiln::kernel

#endif
