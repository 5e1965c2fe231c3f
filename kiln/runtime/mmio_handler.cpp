/*
 * Maps device addresses to read and write callbacks through a list of non-overlapping ranges.
 * Accesses look up under a shared lock, changes take it exclusively.
 */
#include "kiln/runtime/mmio_handler.h"

namespace kiln::runtime {

MMIOHandler* MMIOHandler::global_handler() {
  static MMIOHandler handler;
  return &handler;
}

bool MMIOHandler::RegisterRange(uint32_t first, uint32_t size, ReadCallback read,
                                WriteCallback write) {
  if (size == 0 || !IsDeviceAddress(first)) return false;
  // 64-bit arithmetic keeps a large size from wrapping past zero and passing the range test.
  const uint64_t last = uint64_t{first} + size - 1;
  if (last > kDeviceRangeLast) return false;
  std::unique_lock lock(mutex_);
  for (const auto& r : ranges_) {
    const uint64_t r_last = uint64_t{r.first} + r.size - 1;
    // Both ends are inclusive: ranges ending at 0x7F000FFF and starting at 0x7F001000 do not
    // collide.
    if (first <= r_last && r.first <= last) return false;
  }
  ranges_.push_back({first, size, std::move(read), std::move(write)});
  return true;
}

void MMIOHandler::ClearRanges() {
  std::unique_lock lock(mutex_);
  ranges_.clear();
}

const MMIOHandler::Range* MMIOHandler::FindLocked(uint32_t address) const {
  for (const auto& r : ranges_)
    if (address >= r.first && uint64_t{address} - r.first < r.size) return &r;
  return nullptr;
}

bool MMIOHandler::CheckLoad(uint32_t address, uint32_t* out_value) {
  ReadCallback read;
  {
    std::shared_lock lock(mutex_);
    const Range* r = FindLocked(address);
    // The callback is copied and run after the lock is released, so it may itself claim or clear
    // ranges without deadlock.
    if (r) read = r->read;
  }
  uint32_t value = read ? read(address) : 0;
  if (out_value) *out_value = value;
  return static_cast<bool>(read);
}

bool MMIOHandler::CheckStore(uint32_t address, uint32_t value) {
  WriteCallback write;
  {
    std::shared_lock lock(mutex_);
    const Range* r = FindLocked(address);
    if (r) write = r->write;
  }
  if (!write) return false;
  write(address, value);
  return true;
}

}  // namespace kiln::runtime
