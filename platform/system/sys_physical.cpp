/*
 * Forwards GPU memory requests to the graphics layer; the allocation ignores its second argument
 * and passes alignment before protection.
 */
#include "platform/system/sys_physical.h"

#include "kiln/gfx/gfx.h"

namespace vantor {

uint32_t sys_physical_alloc(uint32_t size, uint32_t, uint32_t alignment, uint32_t protection) {
  return kiln::gfx::gpu_physical_alloc(size, alignment, protection);
}

void sys_physical_free(uint32_t address) { kiln::gfx::gpu_physical_free(address); }

}  // namespace vantor
