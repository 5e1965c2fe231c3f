/*
 * Serves physical memory requests from the host heap, reporting failures through the calling
 * thread's last error.
 */
#include "kiln/kernel/kernel_memory.h"

#include <cstdlib>
#include <cstring>

#include "kiln/kernel/kernel_faults.h"
#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

namespace {
constexpr uint32_t kPageSize = 4096;
}

void* MmAllocatePhysicalMemoryEx(uint32_t flags, uint32_t size, uint32_t protect,
                                 uint32_t min_address, uint32_t max_address,
                                 uint32_t alignment) {
  // A power of two shares no bit with the number below it; 0 passes as well and is raised to the
  // page next.
  if (size == 0 || (alignment & (alignment - 1)) != 0) {
    SetLastErrorFromStatus(X_STATUS_INVALID_PARAMETER);
    return nullptr;
  }
  if (alignment < kPageSize) alignment = kPageSize;
  // Rounds up to a multiple of the alignment, in 64 bits so a size near 4 GB cannot wrap: 5000 at
  // 4096 gives 8192.
  uint64_t rounded = (uint64_t(size) + alignment - 1) & ~uint64_t(alignment - 1);
  if (ConsumeKernelFault(KernelFault::kAllocatePhysicalMemory)) {
    SetLastErrorFromStatus(X_STATUS_NO_MEMORY);
    return nullptr;
  }
  void* block = std::aligned_alloc(alignment, static_cast<size_t>(rounded));
  if (!block) {
    SetLastErrorFromStatus(X_STATUS_NO_MEMORY);
    return nullptr;
  }
  std::memset(block, 0, static_cast<size_t>(rounded));
  return block;
}

void MmFreePhysicalMemory(uint32_t type, void* address) { std::free(address); }

}  // namespace kiln::kernel
