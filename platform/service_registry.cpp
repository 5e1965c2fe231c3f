/*
 * Hands out slot ids from a counter and keeps one pointer per id in a table sized from that
 * counter when the registry is created. An id taken after service_registry_create has no slot:
 * reading it gives null and storing to it does nothing.
 */
#include "platform/service_registry.h"

namespace vantor {

// Constant-initialised, so initialisers in any unit may count on it.
constinit uint32_t service_slot_counter = 0;
ServiceRegistry* service_registry = nullptr;

uint32_t service_slot_id_next() { return service_slot_counter++; }
uint32_t service_slot_count_get() { return service_slot_counter; }

ServiceRegistry::ServiceRegistry() : slots(service_slot_count_get(), nullptr) {}

void service_registry_create() { service_registry = new ServiceRegistry; }

void* service_registry_get(uint32_t slot) {
  if (service_registry == nullptr || slot >= service_registry->slots.size()) return nullptr;
  return service_registry->slots[slot];
}

void service_registry_set(uint32_t slot, void* service) {
  if (service_registry == nullptr || slot >= service_registry->slots.size()) return;
  service_registry->slots[slot] = service;
}

}  // namespace vantor
