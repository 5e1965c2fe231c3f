#include "kiln/kernel/kernel_critical_section.h"

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

namespace {
constexpr int kSpinCount = 64;

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

void take(X_RTL_CRITICAL_SECTION* cs) {
  uint32_t c = 0;
  if (cs->lock_state.compare_exchange_strong(c, 1, std::memory_order_acquire)) return;
  for (int i = 0; i < kSpinCount; ++i) {
    // Read before trying, so spinning threads do not fight over the line.
    if (cs->lock_state.load(std::memory_order_relaxed) != 0) {
      cpu_relax();
      continue;
    }
    c = 0;
    if (cs->lock_state.compare_exchange_weak(c, 1, std::memory_order_acquire)) return;
  }
  // Mark the section contended, then sleep until a leave wakes us.
  c = cs->lock_state.exchange(2, std::memory_order_acquire);
  while (c != 0) {
    cs->lock_state.wait(2, std::memory_order_relaxed);
    c = cs->lock_state.exchange(2, std::memory_order_acquire);
  }
}
}  // namespace

void RtlInitializeCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  cs->lock_state.store(0, std::memory_order_relaxed);
  cs->owning_thread.store(0, std::memory_order_relaxed);
  cs->recursion_count = 0;
}

void RtlEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  uint32_t self = GetCurrentThreadId();
  if (cs->owning_thread.load(std::memory_order_relaxed) == self) {
    ++cs->recursion_count;
    return;
  }
  take(cs);
  cs->owning_thread.store(self, std::memory_order_relaxed);
  cs->recursion_count = 1;
}

uint32_t RtlTryEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  uint32_t self = GetCurrentThreadId();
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

void RtlLeaveCriticalSection(X_RTL_CRITICAL_SECTION* cs) {
  if (cs->owning_thread.load(std::memory_order_relaxed) != GetCurrentThreadId()) return;
  if (--cs->recursion_count > 0) return;
  cs->owning_thread.store(0, std::memory_order_relaxed);
  if (cs->lock_state.exchange(0, std::memory_order_release) == 2) {
    cs->lock_state.notify_one();
  }
}

}  // namespace kiln::kernel
