// The owned buffer list that a prepared data record holds: an array of
// entries whose first word is an owned byte array.
#pragma once

#include <cstdint>

namespace vantor {

struct BufferListEntry {
  uint8_t* data = nullptr;  // owned, array new
  uint32_t size = 0;
  uint32_t extra = 0;
};

struct BufferList {
  BufferListEntry* entries = nullptr;  // owned, array new
  uint32_t count = 0;
  uint32_t extra = 0;
};

// Frees every entry's array (zeroing the entry), the entry array and the
// list object itself (allocated with new); a null list does nothing.
void buffer_list_destroy(BufferList* list);

}  // namespace vantor
