#include "platform/system/service_registry.h"

namespace vantor {

ServiceRegistry* service_registry = nullptr;

namespace {
// A process that never walked the start-up table (a unit test) still gets
// distinct ids before its first registry.
uint32_t slot_count_ensured() {
  if (service_slot_count == 0) service_slot_id_init();
  return service_slot_count;
}
}  // namespace

ServiceRegistry::ServiceRegistry() : slots(slot_count_ensured(), nullptr) {}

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
