// Guest addresses to host pointers.
#pragma once

#include <cstdint>

namespace kiln {

// Guest addresses from here up sit one page higher in the host mapping.
inline constexpr uint32_t kGuestHighRegion = 0xE0000000u;
inline constexpr uint32_t kGuestHighRegionShift = 4096u;
// Host bytes reserved for the guest space: 4 GiB plus the shifted page.
inline constexpr uint64_t kGuestSpaceBytes = 0x100000000ull + kGuestHighRegionShift;

inline uint8_t* GuestToHost(uint8_t* base, uint32_t guest_address) {
  uint64_t offset = guest_address;
  if (guest_address >= kGuestHighRegion) offset += kGuestHighRegionShift;
  return base + offset;
}

// Whether the process could reserve that much more address space now (under
// its address-space limit); nothing stays reserved.
bool AddressSpaceFree(uint64_t bytes);

// The guest space: one reservation of kGuestSpaceBytes, pages given by the
// host on first touch.
class Memory {
 public:
  Memory() = default;
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  bool Initialize();
  bool initialized() const { return base_ != nullptr; }
  uint8_t* virtual_membase() const { return base_; }
  uint8_t* TranslateVirtual(uint32_t guest_address) const {
    return GuestToHost(base_, guest_address);
  }

 private:
  uint8_t* base_ = nullptr;
};

}  // namespace kiln
