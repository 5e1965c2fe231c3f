// The program-wide table of service objects. Each service class takes a slot
// id from service_slot_id_next() in a static initialiser, before main; the
// registry, created later, has one slot per id.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

extern uint32_t service_slot_counter;
// For static initialisers: hands out the next slot id (0, 1, 2 ...).
uint32_t service_slot_id_next();
uint32_t service_slot_count_get();

struct ServiceRegistry {
  ServiceRegistry();
  std::vector<void*> slots;  // a service's address, or null while it is absent
};

extern ServiceRegistry* service_registry;
void service_registry_create();

}  // namespace vantor
