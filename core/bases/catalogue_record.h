// The named record that the record catalogue delivers and the UI's tables and
// rows show: one ranked entry of an online table with its names, score, the
// local player's flag, an age and a block of platform data. The online
// services fill it; the widget toolkit reads it without seeing them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

inline constexpr uint32_t kCatalogueRecordDataSize = 128;
// The age that marks an unknown age: the low 32 bits set.
inline constexpr uint64_t kCatalogueRecordUnknownAge = 0xFFFFFFFFu;

struct CatalogueRecord {
  uint64_t position = 0;  // the entry's 1-based rank in ranked tables
  int32_t table = 0;
  int32_t item = 0;
  uint8_t name[128] = {};
  int32_t name_length = 0;
  std::string text;        // the second name
  uint8_t own_record = 0;  // the local player's own record
  int64_t score = 0;
  uint64_t age_seconds = kCatalogueRecordUnknownAge;
  uint8_t data[kCatalogueRecordDataSize] = {};
  uint32_t data_length = 0;  // 0 to 128
};

// The length-guarded copy: the whole block cleared, then only data_length
// bytes taken (none when the source's length breaks the 128-byte limit).
void catalogue_record_copy_construct(CatalogueRecord* out, const CatalogueRecord& source);
// The plain copy: every byte of the block with its length.
inline void catalogue_record_copy_construct_raw(CatalogueRecord* out, const CatalogueRecord& source) {
  *out = source;
}
// The shown name: the name bytes (at most 128), else the second name.
std::string catalogue_record_name(const CatalogueRecord& record);

// What the catalogue hands over for one request: two result words, the
// records in the order it delivered them and a result byte.
struct CatalogueResultBlock {
  int32_t header_a = 0;
  int32_t header_b = -1;
  std::vector<CatalogueRecord> items;
  uint32_t reserved = 0;
  uint8_t header_c = 0;
};

}  // namespace vantor
