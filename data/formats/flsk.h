// "FLSK" table files: named, typed data objects with their embedded schema.
// The validator reads nothing outside the buffer and changes nothing.
#pragma once

#include <cstdint>

namespace vantor {

struct BufferView {
  const uint8_t* begin = nullptr;
  const uint8_t* cursor = nullptr;
  const uint8_t* end = nullptr;
  uint64_t length() const { return uint64_t(end - begin); }
};

enum FlskResult : int { kFlskValid = 0, kFlskDamaged = 1, kFlskNotFlsk = 2, kFlskBadVersion = 3 };

inline constexpr uint32_t kFlskHeaderSize = 72;
inline constexpr uint16_t kFlskNone16 = 0xFFFF;

// Header field positions of the {offset, count} pairs.
enum FlskTable : uint32_t {
  kFlskTypes = 8,
  kFlskBases = 16,
  kFlskMembers = 24,
  kFlskNames = 32,
  kFlskObjects = 40,
  kFlskInstances = 48,
  kFlskSegments = 56,
  kFlskData = 64,
};

struct FlskPair {
  uint32_t offset = 0;
  uint32_t count = 0;
};

FlskPair flsk_header_pair(const BufferView& view, FlskTable table);
// begin + offset, or null when the table does not fit the buffer.
const uint8_t* flsk_resolve_table(const BufferView& view, FlskPair pair, uint32_t element_size);
int flsk_validate(const BufferView& view);

// File bytes one segment element takes, by storage kind and its type's size.
inline uint32_t flsk_segment_element_size(uint32_t storage_kind, uint32_t type_size) {
  return storage_kind == 0 ? type_size : 4;
}

}  // namespace vantor
