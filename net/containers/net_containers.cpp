/*
 * Checks the hash table's load factor, hashes string keys, and implements the string list, whose
 * block comes from net_alloc and whose elements each hold a shared string. Growing and shrinking
 * go through strlist_reallocate, which carries the strings over to a new block or, when none can
 * be had, leaves the list as it was. A push therefore compares count and capacity again after
 * growing.
 */
#include "net/containers/net_containers.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

// Accepts loads above 0 and up to 1. The negated test also catches NaN, for which max_load > 0 is
// false.
float net_hash_checked_load(float max_load) {
  if (!(max_load > 0.0f) || max_load > 1.0f) {
    net_hash_report_load(max_load);
    return nc::kHashDefaultLoad;
  }
  return max_load;
}

void net_hash_report_load(float max_load) {
  NET_LOG_AT(1, nc::kChannelContainers, 479, "hash table: a maximum load of %f is replaced", double(max_load));
}

uint32_t net_string_key_hash(const NetSharedString& key) {
  uint32_t h = 0;
  const uint32_t n = shared_string_length(&key);
  for (uint32_t i = 0; i < n; ++i) h = (h * 16777619u) ^ uint8_t(key.chars[i]);
  return h;
}

NetStringList::~NetStringList() { strlist_clear(this); }

namespace {
// c must be at least count, because all count strings are copied over before the old ones are
// released. With c 0 the block is just freed.
void strlist_reallocate(NetStringList* list, uint32_t c) {
  auto* fresh = c ? static_cast<NetSharedString*>(net_alloc(uint32_t(sizeof(NetSharedString)) * c)) : nullptr;
  if (c && !fresh) return;
  for (uint32_t i = 0; i < list->count; ++i) {
    fresh[i].chars = nullptr;
    shared_string_copy(&fresh[i], &list->data[i]);
  }
  for (uint32_t i = 0; i < list->count; ++i) shared_string_release(&list->data[i]);
  net_free(list->data);
  list->data = fresh;
  list->capacity = c;
}
}  // namespace

// Adds the larger of extra and the present capacity, so repeated pushes take the capacity through
// 1, 2, 4 and 8.
void strlist_grow(NetStringList* list, uint32_t extra) {
  strlist_reallocate(list, list->capacity + (list->capacity > extra ? list->capacity : extra));
}

// Capacity 16 with 3 strings and hint 0 becomes 8; with hint 20 the spare 13 limits the cut,
// leaving 3, so it never falls below count.
void strlist_shrink(NetStringList* list, uint32_t hint) {
  if (list->capacity <= 4 * list->count) return;
  const uint32_t spare = list->capacity - list->count;
  const uint32_t half = list->capacity / 2;
  const uint32_t floor = spare < hint ? spare : hint;
  strlist_reallocate(list, list->capacity - (half > floor ? half : floor));
}

void strlist_push(NetStringList* list, const NetSharedString& text) {
  if (list->count == list->capacity) strlist_grow(list, 1);
  if (list->count == list->capacity) return;
  list->data[list->count].chars = nullptr;
  shared_string_copy(&list->data[list->count], &text);
  list->count += 1;
}

void strlist_push_text(NetStringList* list, const char* text) {
  NetSharedString s;
  shared_string_assign_text(&s, text);
  strlist_push(list, s);
  shared_string_release(&s);
}

void strlist_assign(NetStringList* list, const NetStringList& source) {
  if (list == &source) return;
  if (list->capacity < source.count) {
    // Cleared before the allocation, so a failure leaves the list empty and not with its old
    // strings.
    strlist_clear(list);
    if (source.capacity) {
      list->data = static_cast<NetSharedString*>(net_alloc(uint32_t(sizeof(NetSharedString)) * source.capacity));
      if (!list->data) return;
      list->capacity = source.capacity;
      for (uint32_t i = 0; i < source.count; ++i) {
        list->data[i].chars = nullptr;
        shared_string_copy(&list->data[i], &source.data[i]);
      }
      list->count = source.count;
    }
    return;
  }
  if (list->count < source.count) {
    for (uint32_t i = 0; i < list->count; ++i) shared_string_assign(&list->data[i], &source.data[i]);
    // Slots past count hold no live string, so these are copied into afresh, while the slots
    // before them are assigned over.
    for (uint32_t i = list->count; i < source.count; ++i) {
      list->data[i].chars = nullptr;
      shared_string_copy(&list->data[i], &source.data[i]);
    }
    list->count = source.count;
    return;
  }
  for (uint32_t i = 0; i < source.count; ++i) shared_string_assign(&list->data[i], &source.data[i]);
  for (uint32_t i = source.count; i < list->count; ++i) shared_string_release(&list->data[i]);
  // Set before shrinking, because the reallocation copies count strings and the ones past
  // source.count are already released.
  list->count = source.count;
  strlist_shrink(list, 0);
}

void strlist_clear(NetStringList* list) {
  for (uint32_t i = 0; i < list->count; ++i) shared_string_release(&list->data[i]);
  net_free(list->data);
  list->data = nullptr;
  list->count = 0;
  list->capacity = 0;
}

}  // namespace vantor
