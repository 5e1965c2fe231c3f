// The data store: the one index of loaded records, eighteen typed entry lists
// and three singleton handles, filled by the types' registration hooks.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"

namespace vantor {

struct DataEntry {
  DataHandle handle;
  void* record = nullptr;
};

struct DataEntryList {
  DataEntry* entries = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};

// A growable vector of handles {begin, end, capacity}.
struct HandleVector {
  DataHandle* begin = nullptr;
  DataHandle* end = nullptr;
  DataHandle* capacity = nullptr;
  uint32_t size() const { return uint32_t(end - begin); }
};
bool handle_vector_push(HandleVector* v, const DataHandle& h);
bool handle_vector_resize(HandleVector* v, uint32_t n);  // new slots unbound
void handle_vector_erase(HandleVector* v, uint32_t index);
void handle_vector_free(HandleVector* v);

inline constexpr int kDataStoreLists = 18;

struct DataStore {
  DataEntryList lists[kDataStoreLists];
  DataHandle global_params;
  DataHandle handler_table;
  DataHandle frontend_params;
  HandleVector mode_block_list;
};

DataStore& data_store();
// The store while it is built, else null: for removals that must not build
// it again after its release (data unloaded after the exit thunks ran).
DataStore* data_store_existing();
void data_store_construct(DataStore* store);
void data_store_destroy(DataStore* store);

// Changes whenever an entry list is grown, added to or cut, and when the
// store is built or freed: lookups keep what they found under it.
uint32_t data_store_generation();

DataEntry* entry_list_append(DataEntryList* list, const DataEntry& entry);
bool entry_list_make_room(DataEntryList* list, uint32_t n);
bool entry_list_reserve(DataEntryList* list, uint32_t wanted);
bool entry_list_erase(DataEntryList* list, uint32_t first, uint32_t n);

}  // namespace vantor
