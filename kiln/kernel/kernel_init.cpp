/*
 * Passes the initialized flag to the kernel state, and checks a requested heap size before
 * recording it for heap_size().
 */
#include "kiln/kernel/kernel_init.h"

#include <atomic>

#include "kiln/runtime/guest_memory.h"
#include "kiln/system/kernel_state.h"

namespace kiln::kernel {

void InitializeKernel(Runtime* /*runtime*/, system::KernelState* kernel_state) {
  if (kernel_state) kernel_state->set_kernel_initialized(true);
}

namespace crt {
namespace {
std::atomic<bool> g_fail{false};
std::atomic<uint64_t> g_heap_size{0};
constexpr int32_t kMaxHeapMb = 1024;
}  // namespace

bool InitHeap(int32_t size_mb, Memory* memory) {
  if (g_fail.load() || !memory || !memory->initialized()) return false;
  // A refused request leaves the size recorded earlier in place.
  if (size_mb <= 0 || size_mb > kMaxHeapMb) return false;
  // Megabytes become bytes: 16 gives 16 << 20 = 16777216.
  g_heap_size.store(uint64_t(size_mb) << 20);
  return true;
}

void SetInitHeapFailureForTesting(bool fail) { g_fail.store(fail); }
uint64_t heap_size() { return g_heap_size.load(); }

}  // namespace crt
}  // namespace kiln::kernel
