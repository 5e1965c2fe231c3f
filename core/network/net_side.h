// The program-wide network-side object and the clean-up list that ends the
// network side's program-wide objects once, at program exit. The network
// library makes the object: it installs its maker before first use. Every
// getter of such an object registers a release routine in the list, which
// registers its own release first; game shutdown runs the list once, newest
// routine first, and nothing is made again afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

class NetSideObject {
 public:
  virtual ~NetSideObject() = default;
  // The initialisation step; false destroys the new object.
  virtual bool net_side_init() { return true; }
  // The name of the named object the object currently holds; false when it
  // holds none.
  virtual bool named_object_name(std::string* out) { return false; }
};

// Allocates (through net_alloc) and constructs the object; null on failure.
using NetSideMaker = NetSideObject* (*)();
void net_singleton_maker_set(NetSideMaker maker);
// Created on first use and destroyed by the clean-up list; null without a
// maker, when it cannot be made, when its initialisation fails or once the
// list has run (the last two raise a debug trap).
NetSideObject* net_singleton_get();
// The object when it exists, without creating it.
NetSideObject* net_singleton_peek();
// The object's release routine: deletes it and clears the global.
void net_singleton_release();

using CleanupRoutine = void (*)();

// Routine addresses in storage from net_alloc: data, capacity, size.
struct NetWordVector {
  CleanupRoutine* data = nullptr;
  uint32_t capacity = 0;
  uint32_t size = 0;
};

// Appends; false (and nothing stored) when the storage cannot grow.
bool net_word_vector_push(NetWordVector* vector, const CleanupRoutine* value);
// Capacity + max(capacity, n); a refused allocation keeps the old storage.
bool cleanup_list_grow(NetWordVector* vector, uint32_t n);

class CleanupList {
 public:
  CleanupList() = default;
  CleanupList(const CleanupList&) = delete;
  CleanupList& operator=(const CleanupList&) = delete;
  // Frees the entry storage; the entries are not run.
  virtual ~CleanupList();

  NetWordVector entries;
  // Set once the list runs; nothing registers or is created from then on.
  uint8_t closed = 0;
};

// Created on first use (memory from net_alloc) with its own release as the
// first entry; null when the allocation fails and once the list has run.
CleanupList* cleanup_list_get();
// Appends a routine unless the list is closed or holds it already.
void cleanup_list_append(CleanupList* list, CleanupRoutine routine);
// The list's own release: deletes it and clears the global.
void cleanup_list_release();
// The deleting destructor: frees the entries; bit 0 frees the list too.
void cleanup_list_delete(CleanupList* list, uint32_t flags);
// Runs once, at program exit: closes the list, then calls every routine,
// newest first; the list's own release comes last.
void net_teardown_run();
// Tests: forgets that the list ran, so that the network side can start again.
void net_teardown_reopen();

}  // namespace vantor
