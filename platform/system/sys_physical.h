// Physically contiguous memory for the GPU, as 32-bit GPU addresses
// (0 = none). One-line thunks over the system layer's service.
#pragma once

#include <cstdint>

namespace vantor {

uint32_t sys_physical_alloc(uint32_t size, uint32_t fixed_address, uint32_t alignment, uint32_t protection);
void sys_physical_free(uint32_t address);

}  // namespace vantor
