/*
 * Makes the network-side object on first request and queues its teardown on a list that runs
 * newest first. A missing maker, a failed one or a failed initialisation leaves nothing stored, so
 * a later request tries again.
 */
#include "core/net_side.h"

#include "platform/startup.h"

namespace vantor {

namespace {
NetSideMaker g_maker = nullptr;
NetSideObject* g_singleton = nullptr;

void singleton_teardown() {
  NetSideObject* object = g_singleton;
  // Cleared first, so a peek from the object's destructor finds null.
  g_singleton = nullptr;
  delete object;
}
}  // namespace

void net_singleton_maker_set(NetSideMaker maker) { g_maker = maker; }

NetSideObject* net_singleton_peek() { return g_singleton; }

NetSideObject* net_singleton_get() {
  if (g_singleton) return g_singleton;
  if (!g_maker) return nullptr;
  CleanupList* list = net_teardown_registry_get();
  if (list->closed) {
    debug_output_entry("net_singleton_get: the program is shutting down");
    return nullptr;
  }
  NetSideObject* object = g_maker();
  if (!object) return nullptr;
  if (!object->net_side_init()) {
    delete object;
    return nullptr;
  }
  g_singleton = object;
  net_teardown_registry_add(list, &singleton_teardown);
  return g_singleton;
}

CleanupList* net_teardown_registry_get() {
  static CleanupList list;
  return &list;
}

void net_teardown_registry_add(CleanupList* list, CleanupRoutine routine) {
  if (list && routine) list->routines.push_back(routine);
}

void net_teardown_run() {
  CleanupList* list = net_teardown_registry_get();
  if (list->closed) return;
  list->closed = 1;
  while (!list->routines.empty()) {
    CleanupRoutine routine = list->routines.back();
    // Taken off before the call, so a routine added by the running one is next in line and is not
    // popped in its place.
    list->routines.pop_back();
    routine();
  }
}

void net_teardown_reopen() { net_teardown_registry_get()->closed = 0; }

}  // namespace vantor
