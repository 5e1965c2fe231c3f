// Physical memory allocation: aligned, zero-filled blocks.
#pragma once

#include <cstdint>

namespace kiln::kernel {

// Returns an aligned block of `size` bytes, or nullptr when the size is 0,
// the alignment is not a power of two or memory is exhausted. Alignment 0
// means the 4 KB page; smaller alignments are raised to the page.
void* MmAllocatePhysicalMemoryEx(uint32_t flags, uint32_t size, uint32_t protect,
                                 uint32_t min_address, uint32_t max_address,
                                 uint32_t alignment);
// Frees a block of MmAllocatePhysicalMemoryEx; nullptr is ignored.
void MmFreePhysicalMemory(uint32_t type, void* address);

}  // namespace kiln::kernel
