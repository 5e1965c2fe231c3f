/*
 * Fills identity records in place, resetting the whole record first so that nothing from an
 * earlier use remains.
 */
#include "core/session/blob_record.h"

#include <algorithm>
#include <cstring>

namespace vantor {

void blob_record_init(BlobRecord* record, int32_t word) {
  *record = BlobRecord{};
  record->word = word;
}

void blob_record_assign(BlobRecord* record, const uint8_t* data, uint32_t length, const char* name) {
  *record = BlobRecord{};
  record->word = -1;
  // A length of 200 gives 128 here, and that is also the length recorded.
  const uint32_t n = std::min<uint32_t>(length, sizeof(record->data));
  if (data != nullptr && n > 0) std::memcpy(record->data, data, n);
  record->length = n;
  record->name = name != nullptr ? name : "";
}

}  // namespace vantor
