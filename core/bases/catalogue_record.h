// The named record that the record catalogue delivers and the UI's tables and
// rows show: one ranked entry of an online table (or one player's result on
// a level) with its names, score, the local player's flag, its online time
// stamp and a block of platform data. The online services fill it; the
// widget toolkit reads it without seeing them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

inline constexpr uint32_t kCatalogueRecordDataSize = 128;
// A record that was never stamped: the low 32 bits set.
inline constexpr uint64_t kCatalogueUnknownTime = 0x00000000FFFFFFFFull;
// What the import job writes when a document carries no time: the high 32
// bits set. Readers take both as unknown.
inline constexpr uint64_t kCatalogueNoTime = 0xFFFFFFFF00000000ull;

struct CatalogueRecord {
  CatalogueRecord() = default;
  // The length-guarded copy: the block cleared, then data_length bytes
  // taken (none when the source breaks the 128-byte limit).
  CatalogueRecord(const CatalogueRecord& source);
  // The plain copy: every byte of the block with its length.
  CatalogueRecord& operator=(const CatalogueRecord& source) = default;

  uint64_t position = 0;  // the entry's 1-based rank in ranked tables
  std::string name;
  std::string secondary_name;  // the identity a replacing record matches
  uint64_t value = 0;
  uint8_t is_own_entry = 0;
  uint64_t timestamp = kCatalogueUnknownTime;
  uint8_t data[kCatalogueRecordDataSize] = {};
  uint32_t data_length = 0;  // 0 to 128
};

// True for both unknown-time values.
bool catalogue_time_unknown(uint64_t timestamp);
// Seconds from the stamp to now; the unknown age (low 32 bits set) when the
// stamp is unknown or lies ahead.
uint64_t catalogue_record_age(const CatalogueRecord& record, uint64_t now);
// The shown name: the name, else the second name.
const std::string& catalogue_record_name(const CatalogueRecord& record);

// The records one request produced: its status (1 completed, 0 failed),
// the request id, the records in the producer's order and a flag.
struct CatalogueResultList {
  uint32_t status = 0;
  int32_t request_id = -1;
  std::vector<CatalogueRecord> records;
  uint8_t list_flag = 0;
};

}  // namespace vantor
