// Failure knobs: tests make the next calls of a kernel service fail the way
// the real service can, to reach the callers' failure paths.
#pragma once

#include <cstdint>

namespace kiln::kernel {

enum class KernelFault : uint32_t {
  kCreateThread,
  kCreateMutant,
  kCreateSemaphore,
  kCreateEvent,
  kTlsAlloc,
  kAllocatePhysicalMemory,
  kCount,
};

// The next `count` calls of that service fail.
void InjectKernelFault(KernelFault fault, uint32_t count);
void ClearKernelFaults();
// True (and one pending failure used up) when the call should fail.
bool ConsumeKernelFault(KernelFault fault);

}  // namespace kiln::kernel
