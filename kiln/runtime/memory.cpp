/*
 * Reserves the guest address space with an anonymous mmap and releases it on destruction; a
 * separate probe maps and unmaps a range to test for room.
 */
#include "kiln/runtime/guest_memory.h"

#include <sys/mman.h>

namespace kiln {

Memory::~Memory() {
  if (base_) munmap(base_, kGuestSpaceBytes);
}

bool Memory::Initialize() {
  // A second call keeps the existing mapping.
  if (base_) return true;
  void* p = mmap(nullptr, kGuestSpaceBytes, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  base_ = static_cast<uint8_t*>(p);
  return true;
}

bool AddressSpaceFree(uint64_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, bytes);
  return true;
}

}  // namespace kiln
