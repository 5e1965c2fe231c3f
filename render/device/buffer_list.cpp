/*
 * Tears a list down from the inside out, as the byte arrays are reached through the entries.
 */
#include "render/device/buffer_list.h"

namespace vantor {

void buffer_list_destroy(BufferList* list) {
  if (!list) return;
  for (uint32_t i = 0; list->entries && i < list->count; ++i) {
    delete[] list->entries[i].data;
    list->entries[i] = BufferListEntry{};
  }
  delete[] list->entries;
  delete list;
}

}  // namespace vantor
