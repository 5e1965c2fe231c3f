/*
 * Holds the one store object and the array routines behind its entry lists and handle vectors.
 * Growing allocates a new array, copies, then frees the old one, so a failed allocation is
 * reported to the caller and leaves the contents as they were. Entry-list changes also step a
 * generation counter, which tells lookups that entry pointers they kept may be stale;
 * handle-vector changes do not step it.
 */
#include "game/data/data_store.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/system/exit_table.h"

namespace vantor {

namespace {
// Built by the title's start-up table (or at first use); its exit thunk frees
// the entry lists, then the store.
constinit FirstUseObject<DataStore, &data_store_destroy> g_data_store{"data_store"};
std::atomic<uint32_t> g_generation{1};
void lists_changed() { g_generation.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint32_t data_store_generation() { return g_generation.load(std::memory_order_relaxed); }

DataStore& data_store() { return g_data_store.get(); }
DataStore* data_store_existing() { return g_data_store.peek(); }

// Overwrites the fields without freeing anything, so the store passed in must not own arrays yet.
void data_store_construct(DataStore* store) {
  lists_changed();
  for (DataEntryList& l : store->lists) l = DataEntryList{};
  store->global_params = store->handler_table = store->frontend_params = DataHandle{};
  store->mode_block_list = HandleVector{};
}

void data_store_destroy(DataStore* store) {
  lists_changed();
  for (int i = kDataStoreLists - 1; i >= 0; --i) {
    DataEntry* e = store->lists[i].entries;
    store->lists[i] = DataEntryList{};
    delete[] e;
  }
  // The mode blocks' handles are the store's too.
  handle_vector_free(&store->mode_block_list);
}

// The wanted figure is the total capacity, not the number to add, and a smaller one never shrinks
// the list.
bool entry_list_reserve(DataEntryList* list, uint32_t wanted) {
  if (uint32_t(list->capacity) >= wanted) return true;
  if (wanted > 0x7FFFFFFF) return false;
  DataEntry* fresh = new (std::nothrow) DataEntry[wanted];
  if (!fresh) return false;
  lists_changed();
  for (int32_t i = 0; i < list->count; ++i) fresh[i] = list->entries[i];
  delete[] list->entries;
  list->entries = fresh;
  list->capacity = int32_t(wanted);
  return true;
}

bool entry_list_make_room(DataEntryList* list, uint32_t n) {
  const uint32_t capacity = uint32_t(list->capacity), count = uint32_t(list->count);
  if (capacity - count >= n) return true;
  // Grows by ten below 20 and by half from there, then rounds up to a multiple of four: 0 gives
  // 12, then 24, then 36. The needed count is summed in 64 bits so that a large n cannot wrap past
  // the limit check.
  const uint32_t grown = capacity + (capacity >= 20 ? capacity / 2 : 10);
  const uint64_t needed = uint64_t(count) + n;
  uint64_t fresh = needed < grown ? grown : needed;
  fresh = (fresh + 3) & ~uint64_t(3);
  if (fresh > 0x7FFFFFFF) return false;
  return entry_list_reserve(list, uint32_t(fresh));
}

// The returned pointer holds only until the list next grows or is cut. The entry passed in must
// not lie in this list, since growing frees the old array before the copy.
DataEntry* entry_list_append(DataEntryList* list, const DataEntry& entry) {
  if (!entry_list_make_room(list, 1) || list->count >= list->capacity) return nullptr;
  lists_changed();
  DataEntry* slot = list->entries + list->count++;
  *slot = entry;
  return slot;
}

bool entry_list_erase(DataEntryList* list, uint32_t first, uint32_t n) {
  const uint32_t count = uint32_t(list->count);
  // Subtracting avoids an overflow in first + n. With count 5, first 1 and n 2, entries 3 and 4
  // move to 1 and 2 and the count becomes 3.
  if (first > count || n > count - first) return false;
  lists_changed();
  for (uint32_t i = first; i + n < count; ++i) list->entries[i] = list->entries[i + n];
  list->count = int32_t(count - n);
  return true;
}

bool handle_vector_resize(HandleVector* v, uint32_t n) {
  // Taken before begin is replaced, because size() is computed from begin and end.
  const uint32_t size = v->size();
  const uint32_t cap = uint32_t(v->capacity - v->begin);
  if (n > cap) {
    DataHandle* fresh = new (std::nothrow) DataHandle[n];
    if (!fresh) return false;
    for (uint32_t i = 0; i < size; ++i) fresh[i] = v->begin[i];
    delete[] v->begin;
    v->begin = fresh;
    v->capacity = fresh + n;
  }
  // Slots within the old capacity may still hold handles left by an erase or a shrink, so they are
  // reset. A smaller n skips this loop and just moves end.
  for (uint32_t i = size; i < n; ++i) v->begin[i] = DataHandle{};
  v->end = v->begin + n;
  return true;
}

bool handle_vector_push(HandleVector* v, const DataHandle& h) {
  const uint32_t size = v->size();
  if (v->end == v->capacity) {
    const uint32_t cap = uint32_t(v->capacity - v->begin);
    DataHandle* fresh = new (std::nothrow) DataHandle[cap ? cap * 2 : 8];
    if (!fresh) return false;
    for (uint32_t i = 0; i < size; ++i) fresh[i] = v->begin[i];
    delete[] v->begin;
    v->begin = fresh;
    v->capacity = fresh + (cap ? cap * 2 : 8);
  }
  v->begin[size] = h;
  v->end = v->begin + size + 1;
  return true;
}

// Later handles move down one place, which keeps their order but changes their indexes; an index
// past the end is ignored.
void handle_vector_erase(HandleVector* v, uint32_t index) {
  const uint32_t size = v->size();
  if (index >= size) return;
  for (uint32_t i = index; i + 1 < size; ++i) v->begin[i] = v->begin[i + 1];
  --v->end;
}

void handle_vector_free(HandleVector* v) {
  delete[] v->begin;
  *v = HandleVector{};
}

}  // namespace vantor
