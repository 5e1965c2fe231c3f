/*
 * Copies records under a length guard and answers their age and shown name, treating both
 * unknown-time markers alike.
 */
#include "core/bases/catalogue_record.h"

#include <cstring>

namespace vantor {

CatalogueRecord::CatalogueRecord(const CatalogueRecord& source)
    : position(source.position),
      name(source.name),
      secondary_name(source.secondary_name),
      value(source.value),
      is_own_entry(source.is_own_entry),
      timestamp(source.timestamp) {
  // A longer length leaves the default members in force: a zeroed block and data_length 0.
  if (source.data_length <= kCatalogueRecordDataSize) {
    std::memcpy(data, source.data, source.data_length);
    data_length = source.data_length;
  }
}

bool catalogue_time_unknown(uint64_t timestamp) {
  return timestamp == kCatalogueUnknownTime || timestamp == kCatalogueNoTime;
}

uint64_t catalogue_record_age(const CatalogueRecord& record, uint64_t now) {
  // The test for a stamp ahead keeps the unsigned subtraction from wrapping. A stamp of 100 at now
  // 160 gives 60.
  if (catalogue_time_unknown(record.timestamp) || record.timestamp > now) return kCatalogueUnknownTime;
  return now - record.timestamp;
}

// The reference points into the record, so it is good no longer than the record and its names are.
const std::string& catalogue_record_name(const CatalogueRecord& record) {
  return record.name.empty() ? record.secondary_name : record.name;
}

}  // namespace vantor
