/*
 * Keeps one process-wide table of slot indexes and a separate array of values in each thread.
 * KeTlsAlloc claims an index and raises its generation; KeTlsSetValue stores that generation
 * beside the value, and KeTlsGetValue returns the value only while the two agree.
 */
#include "kiln/kernel/kernel_tls.h"

#include <array>
#include <atomic>
#include <mutex>

#include "kiln/kernel/kernel_faults.h"
#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

namespace {

// A slot's generation changes on every allocation, so values a thread kept
// for an earlier owner of the index read as 0.
struct SlotTable {
  // Guards used; the generations are atomic because get and set read them after valid() has
  // released the lock.
  std::mutex lock;
  std::array<bool, kTlsSlotCount> used{};
  std::array<std::atomic<uint32_t>, kTlsSlotCount> generation{};
};

SlotTable& slots() {
  static SlotTable table;
  return table;
}

struct ThreadValue {
  uint32_t generation = 0;
  uintptr_t value = 0;
};
thread_local std::array<ThreadValue, kTlsSlotCount> t_values{};

bool valid(uint32_t index) {
  if (index >= kTlsSlotCount) return false;
  std::lock_guard<std::mutex> guard(slots().lock);
  return slots().used[index];
}

}  // namespace

uint32_t KeTlsAlloc() {
  if (ConsumeKernelFault(KernelFault::kTlsAlloc)) {
    SetLastErrorFromStatus(X_STATUS_NO_MEMORY);
    return X_TLS_OUT_OF_INDEXES;
  }
  SlotTable& t = slots();
  std::lock_guard<std::mutex> guard(t.lock);
  for (uint32_t i = 0; i < kTlsSlotCount; ++i) {
    if (!t.used[i]) {
      t.used[i] = true;
      // If a thread stored 42 under generation 1 and the slot is freed and claimed again, the
      // generation is 2 and the old 42 reads as 0.
      t.generation[i].fetch_add(1, std::memory_order_relaxed);
      return i;
    }
  }
  SetLastErrorFromStatus(X_STATUS_NO_MEMORY);
  return X_TLS_OUT_OF_INDEXES;
}

// Only the index is given back, as the values other threads hold cannot be reached from here.
bool KeTlsFree(uint32_t index) {
  if (index >= kTlsSlotCount) return false;
  SlotTable& t = slots();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.used[index]) return false;
  t.used[index] = false;
  return true;
}

uintptr_t KeTlsGetValue(uint32_t index) {
  if (!valid(index)) {
    SetLastErrorFromStatus(X_STATUS_INVALID_PARAMETER);
    return 0;
  }
  const ThreadValue& v = t_values[index];
  uint32_t gen = slots().generation[index].load(std::memory_order_relaxed);
  return v.generation == gen ? v.value : 0;
}

bool KeTlsSetValue(uint32_t index, uintptr_t value) {
  if (!valid(index)) {
    SetLastErrorFromStatus(X_STATUS_INVALID_PARAMETER);
    return false;
  }
  t_values[index] = {slots().generation[index].load(std::memory_order_relaxed), value};
  return true;
}

}  // namespace kiln::kernel
