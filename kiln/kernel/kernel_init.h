#pragma once

#include <cstdint>

namespace kiln {
class Memory;
class Runtime;
namespace system { class KernelState; }
}  // namespace kiln

namespace kiln::kernel {

// Connects the kernel exports to the runtime's kernel state.
void InitializeKernel(Runtime* runtime, system::KernelState* kernel_state);

namespace crt {

// The title's C-runtime heap in guest memory. False for a size of 0, a size
// beyond the guest space or memory that is not set up.
bool InitHeap(int32_t size_mb, Memory* memory);
// Test knob: InitHeap fails.
void SetInitHeapFailureForTesting(bool fail);
// Size of the heap InitHeap set up, 0 before.
uint64_t heap_size();

}  // namespace crt
}  // namespace kiln::kernel
