/*
 * Keeps one keyed-map service and mirrors its pointer in a registry slot. Creation overwrites the
 * pointer without freeing it, so a release must come before another create.
 */
#include "entities/service_map.h"

#include <new>

#include "platform/service_registry.h"

namespace vantor {

uint32_t service_map_slot = service_slot_id_next();
KeyedMapService* keyed_map_service = nullptr;

KeyedMapService* service_map_construct(void* storage) { return new (storage) KeyedMapService(); }

void keyed_map_service_create() {
  void* memory = ::operator new(sizeof(KeyedMapService), std::nothrow);
  // A failed allocation leaves null here and in the slot.
  keyed_map_service = memory ? service_map_construct(memory) : nullptr;
  if (service_registry != nullptr && service_map_slot < service_registry->slots.size())
    service_registry->slots[service_map_slot] = keyed_map_service;
}

void keyed_map_service_release() {
  if (keyed_map_service == nullptr) return;
  // Clears the slot only while it still holds this service, so another's entry survives.
  if (service_registry != nullptr && service_map_slot < service_registry->slots.size() &&
      service_registry->slots[service_map_slot] == keyed_map_service)
    service_registry->slots[service_map_slot] = nullptr;
  // Placement new was used, so destruction and freeing are separate steps.
  keyed_map_service->~KeyedMapService();
  ::operator delete(keyed_map_service);
  keyed_map_service = nullptr;
}

}  // namespace vantor
