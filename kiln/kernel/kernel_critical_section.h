// Critical sections on caller-provided records: recursive for the owning
// thread, no kernel call needed to delete one.
#pragma once

#include <atomic>
#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

struct X_RTL_CRITICAL_SECTION {
  // 0 free, 1 held, 2 held with threads waiting.
  std::atomic<uint32_t> lock_state{0};
  std::atomic<uint32_t> owning_thread{0};
  int32_t recursion_count = 0;
};

void RtlInitializeCriticalSection(X_RTL_CRITICAL_SECTION* cs);
// 1 when the caller now holds the section (also when it already did).
uint32_t RtlTryEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs);

// The slow halves of enter and leave: sleeping on a held section, waking a
// sleeper.
void CriticalSectionWait(X_RTL_CRITICAL_SECTION* cs);
void CriticalSectionWake(X_RTL_CRITICAL_SECTION* cs);

// Enter and leave are inline: a free section costs one atomic exchange each
// way and no call.
inline void RtlEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  const uint32_t self = CurrentThreadId();
  if (cs->owning_thread.load(std::memory_order_relaxed) == self) {
    ++cs->recursion_count;
    return;
  }
  uint32_t free = 0;
  if (!cs->lock_state.compare_exchange_strong(free, 1, std::memory_order_acquire))
    CriticalSectionWait(cs);
  cs->owning_thread.store(self, std::memory_order_relaxed);
  cs->recursion_count = 1;
}

// A leave by a thread that does not hold the section is ignored.
inline void RtlLeaveCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  if (cs->owning_thread.load(std::memory_order_relaxed) != CurrentThreadId()) return;
  if (--cs->recursion_count > 0) return;
  cs->owning_thread.store(0, std::memory_order_relaxed);
  if (cs->lock_state.exchange(0, std::memory_order_release) == 2) CriticalSectionWake(cs);
}

}  // namespace kiln::kernel
