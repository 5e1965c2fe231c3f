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

// The slots of a play's services: the script context (game_service_slot),
// the play session (play_rules_slot) and the script host
// (script_service_slot). Readers test the slot for null first.
extern const uint32_t game_service_slot;
extern const uint32_t play_rules_slot;
extern const uint32_t script_service_slot;

// The service in the slot; null without a registry or for an unknown slot.
void* service_registry_get(uint32_t slot);
// Stores the service; does nothing without a registry or for an unknown slot.
void service_registry_set(uint32_t slot, void* service);

}  // namespace vantor
