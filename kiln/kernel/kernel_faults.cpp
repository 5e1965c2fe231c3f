/*
 * Keeps one counter of pending failures per fault kind, set by injection and counted down by each
 * consuming call.
 */
#include "kiln/kernel/kernel_faults.h"

#include <array>
#include <atomic>

namespace kiln::kernel {

namespace {
std::array<std::atomic<uint32_t>, static_cast<size_t>(KernelFault::kCount)> g_faults{};
}  // namespace

void InjectKernelFault(KernelFault fault, uint32_t count) {
  g_faults[static_cast<size_t>(fault)].store(count, std::memory_order_relaxed);
}

void ClearKernelFaults() {
  for (auto& f : g_faults) f.store(0, std::memory_order_relaxed);
}

bool ConsumeKernelFault(KernelFault fault) {
  auto& f = g_faults[static_cast<size_t>(fault)];
  uint32_t n = f.load(std::memory_order_relaxed);
  while (n != 0) {
    // A failed exchange reloads n, so two threads cannot use up the same failure or take the
    // counter below 0.
    if (f.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) return true;
  }
  return false;
}

}  // namespace kiln::kernel
