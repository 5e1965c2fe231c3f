#include "kiln/kernel/kernel_critical_section.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

namespace {

// The state word is slept on and woken through the futex directly: no
// shared waiter table, no yielding. No spinning either: a holder's sections
// are short, and threads spinning for the line only slow the holder down.
uint32_t* futex_word(X_RTL_CRITICAL_SECTION* cs) {
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
  return reinterpret_cast<uint32_t*>(&cs->lock_state);
}

}  // namespace

void CriticalSectionWait(X_RTL_CRITICAL_SECTION* cs) {
  // Mark the section contended, then sleep until a leave wakes us.
  uint32_t c = cs->lock_state.exchange(2, std::memory_order_acquire);
  while (c != 0) {
    syscall(SYS_futex, futex_word(cs), FUTEX_WAIT_PRIVATE, 2u, nullptr, nullptr, 0);
    c = cs->lock_state.exchange(2, std::memory_order_acquire);
  }
}

void CriticalSectionWake(X_RTL_CRITICAL_SECTION* cs) {
  syscall(SYS_futex, futex_word(cs), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void RtlInitializeCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  cs->lock_state.store(0, std::memory_order_relaxed);
  cs->owning_thread.store(0, std::memory_order_relaxed);
  cs->recursion_count = 0;
}

uint32_t RtlTryEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  uint32_t self = CurrentThreadId();
  if (cs->owning_thread.load(std::memory_order_relaxed) == self) {
    ++cs->recursion_count;
    return 1;
  }
  uint32_t c = 0;
  if (!cs->lock_state.compare_exchange_strong(c, 1, std::memory_order_acquire)) return 0;
  cs->owning_thread.store(self, std::memory_order_relaxed);
  cs->recursion_count = 1;
  return 1;
}

}  // namespace kiln::kernel
