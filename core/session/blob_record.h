// The identity record a player card is filled from: a user index (or -1
// when the record carries its own identity), up to 128 identity bytes with
// their length, and the name text.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

struct BlobRecord {
  int32_t word = -1;
  uint8_t data[128] = {};
  uint32_t length = 0;
  std::string name;
};

// The word first, a zeroed identity, length 0, an empty name.
void blob_record_init(BlobRecord* record, int32_t word);
// Word -1, then the identity (a length above 128 keeps 128 bytes) and the name
// (null: empty).
void blob_record_assign(BlobRecord* record, const uint8_t* data, uint32_t length, const char* name);

}  // namespace vantor
