// Device registers: 32-bit guest accesses in 0x7F000000-0x7FFFFFFF.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace kiln::runtime {

inline constexpr uint32_t kDeviceRangeFirst = 0x7F000000u;
inline constexpr uint32_t kDeviceRangeLast = 0x7FFFFFFFu;

inline bool IsDeviceAddress(uint32_t address) {
  return address >= kDeviceRangeFirst && address <= kDeviceRangeLast;
}

class MMIOHandler {
 public:
  // Values are big-endian readings of the accessed word.
  using ReadCallback = std::function<uint32_t(uint32_t address)>;
  using WriteCallback = std::function<void(uint32_t address, uint32_t value)>;

  static MMIOHandler* global_handler();

  // Claims [first, first + size) inside the device range; false when it
  // leaves the range, is empty or overlaps a claimed one.
  bool RegisterRange(uint32_t first, uint32_t size, ReadCallback read, WriteCallback write);
  void ClearRanges();

  // False for an address no range claims: a load then yields 0, a store is
  // dropped.
  bool CheckLoad(uint32_t address, uint32_t* out_value);
  bool CheckStore(uint32_t address, uint32_t value);

 private:
  struct Range {
    uint32_t first;
    uint32_t size;
    ReadCallback read;
    WriteCallback write;
  };
  const Range* FindLocked(uint32_t address) const;

  std::shared_mutex mutex_;
  std::vector<Range> ranges_;
};

}  // namespace kiln::runtime
