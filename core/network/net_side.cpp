/*
 * Builds the network-side object on demand and tears down registered objects in reverse order of
 * registration. net_singleton_get calls the installed maker, initialises the object, then enters
 * net_singleton_release in the list that cleanup_list_get creates. net_teardown_run closes that
 * list before calling its routines, and g_ran outlives the list to keep it from being made again.
 */
#include "core/network/net_side.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/network/net_memory.h"
#include "platform/system/startup.h"

namespace vantor {

namespace {

NetSideMaker g_maker = nullptr;
NetSideObject* g_singleton = nullptr;
CleanupList* g_list = nullptr;
// Set by the run: the list is gone then, and must not come back.
bool g_ran = false;

}  // namespace

void net_singleton_maker_set(NetSideMaker maker) { g_maker = maker; }

NetSideObject* net_singleton_peek() { return g_singleton; }

NetSideObject* net_singleton_get() {
  if (g_singleton) return g_singleton;
  if (!g_maker) return nullptr;
  if (g_ran) {
    debug_output_entry("net_singleton_get: the clean-up list has run");
    return nullptr;
  }
  NetSideObject* object = g_maker();
  if (!object) {
    debug_output_entry("net_singleton_get: the network-side object could not be made");
    return nullptr;
  }
  // The global is set only after this succeeds; a failure leaves it null, and the next call tries
  // the maker again.
  if (!object->net_side_init()) {
    delete object;
    return nullptr;
  }
  g_singleton = object;
  CleanupList* list = cleanup_list_get();
  if (list && list->closed) {
    delete object;
    g_singleton = nullptr;
    debug_output_entry("net_singleton_get: the clean-up list is closed");
    return nullptr;
  }
  cleanup_list_append(list, &net_singleton_release);
  return g_singleton;
}

void net_singleton_release() {
  if (!g_singleton) return;
  NetSideObject* object = g_singleton;
  // Cleared before the delete, so code reached from the destructor does not find a half-destroyed
  // object through net_singleton_peek.
  g_singleton = nullptr;
  delete object;
}

bool cleanup_list_grow(NetWordVector* vector, uint32_t n) {
  // Pushing one entry at a time takes the capacity through 1, 2, 4, 8.
  const uint64_t capacity = uint64_t(vector->capacity) + std::max(vector->capacity, n);
  const uint64_t bytes = capacity * sizeof(CleanupRoutine);
  if (bytes > std::numeric_limits<uint32_t>::max()) return false;
  CleanupRoutine* data = nullptr;
  if (capacity != 0) {
    data = static_cast<CleanupRoutine*>(net_alloc(uint32_t(bytes)));
    // The entries stay where they are rather than being lost.
    if (!data) return false;
    if (vector->size != 0) std::memcpy(data, vector->data, vector->size * sizeof(CleanupRoutine));
  }
  net_free(vector->data);
  vector->data = data;
  vector->capacity = uint32_t(capacity);
  return true;
}

bool net_word_vector_push(NetWordVector* vector, const CleanupRoutine* value) {
  if (vector->size == vector->capacity && !cleanup_list_grow(vector, 1)) return false;
  vector->data[vector->size] = *value;
  vector->size += 1;
  return true;
}

CleanupList::~CleanupList() {
  net_free(entries.data);
  entries = NetWordVector{};
}

void cleanup_list_delete(CleanupList* list, uint32_t flags) {
  if (!list) return;
  // The list was built by placement new in net_alloc memory, so destruction and release are
  // separate steps.
  list->~CleanupList();
  if (flags & 1u) net_free(list);
}

void cleanup_list_release() {
  if (!g_list) return;
  CleanupList* list = g_list;
  g_list = nullptr;
  cleanup_list_delete(list, 1);
}

CleanupList* cleanup_list_get() {
  if (g_list) return g_list;
  if (g_ran) return nullptr;
  void* block = net_alloc(sizeof(CleanupList));
  if (!block) {
    debug_output_entry("cleanup_list_get: the clean-up list could not be made");
    return nullptr;
  }
  g_list = new (block) CleanupList();
  // Being entry 0, it is called last by the backward walk, which keeps the entry storage alive for
  // the others.
  cleanup_list_append(g_list, &cleanup_list_release);
  return g_list;
}

void cleanup_list_append(CleanupList* list, CleanupRoutine routine) {
  if (!list || !routine || list->closed) return;
  const NetWordVector& v = list->entries;
  // An object released and made again thus keeps a single entry.
  if (std::find(v.data, v.data + v.size, routine) != v.data + v.size) return;
  net_word_vector_push(&list->entries, &routine);
}

void net_teardown_run() {
  CleanupList* list = g_list;
  if (!list || list->closed) return;
  // Closed first, so routines called below cannot append to the array being walked.
  list->closed = 1;
  g_ran = true;
  for (uint32_t i = list->entries.size; i-- > 0;) {
    const CleanupRoutine routine = list->entries.data[i];
    if (routine) routine();
    // The first entry is the list's own release; the list is gone after it.
    if (i == 0 || !g_list) break;
  }
  // Covers a list whose own release could not be stored because its first push failed.
  if (g_list == list) cleanup_list_release();
}

void net_teardown_reopen() { g_ran = false; }

}  // namespace vantor
