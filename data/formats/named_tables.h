// The loaded tables of named records ({record pointer array, count}, as the
// loader fills a loaded pointer array): the first record whose name equals
// a text byte for byte.
#pragma once

#include <cstdint>
#include <cstring>

namespace vantor {

// Null for no such name, no text, no records or a count of 0 or less; a
// record without a name matches nothing.
template <typename Record>
const Record* named_table_find(Record* const* records, int32_t count, const char* name) {
  if (!records || !name || count <= 0) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const Record* r = records[i];
    if (r && r->name && std::strcmp(r->name, name) == 0) return r;
  }
  return nullptr;
}

}  // namespace vantor
