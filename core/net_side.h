// The program-wide network-side object and the clean-up list that ends the
// network side's program-wide objects once, at program exit. The network
// library makes the object: it installs its maker before first use.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

class NetSideObject {
 public:
  virtual ~NetSideObject() = default;
  // The initialisation step; false destroys the new object.
  virtual bool net_side_init() { return true; }
};

using NetSideMaker = NetSideObject* (*)();
void net_singleton_maker_set(NetSideMaker maker);
// Created on first use and destroyed by the clean-up list; null when it
// cannot be made, when its initialisation fails or once the list has run.
NetSideObject* net_singleton_get();
// The object when it exists, without creating it.
NetSideObject* net_singleton_peek();

using CleanupRoutine = void (*)();
struct CleanupList {
  std::vector<CleanupRoutine> routines;
  uint8_t closed = 0;
};
// Created on first use; the same list for the program's life.
CleanupList* net_teardown_registry_get();
void net_teardown_registry_add(CleanupList* list, CleanupRoutine routine);
// Runs once: marks the list closed, then calls the routines, newest first.
void net_teardown_run();
// Tests: forgets the closed mark so a later run can happen again.
void net_teardown_reopen();

}  // namespace vantor
