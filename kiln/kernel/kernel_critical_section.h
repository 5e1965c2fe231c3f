// Critical sections on caller-provided records: recursive for the owning
// thread, no kernel call needed to delete one.
#pragma once

#include <atomic>
#include <cstdint>

namespace kiln::kernel {

struct X_RTL_CRITICAL_SECTION {
  // 0 free, 1 held, 2 held with threads waiting.
  std::atomic<uint32_t> lock_state{0};
  std::atomic<uint32_t> owning_thread{0};
  int32_t recursion_count = 0;
};

void RtlInitializeCriticalSection(X_RTL_CRITICAL_SECTION* cs);
void RtlEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs);
// 1 when the caller now holds the section (also when it already did).
uint32_t RtlTryEnterCriticalSection(X_RTL_CRITICAL_SECTION* cs);
// A leave by a thread that does not hold the section is ignored.
void RtlLeaveCriticalSection(X_RTL_CRITICAL_SECTION* cs);

}  // namespace kiln::kernel
