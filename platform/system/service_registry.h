// The program-wide table of service objects. The slot ids of the service
// classes are handed out once at start-up (service_slot_id_init, the first
// entry of the title's start-up table); the registry, created later, has one
// slot per id.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

// Slots handed out so far; 9 after service_slot_id_init.
extern uint32_t service_slot_count;
// Hands out the nine slot ids, 0 to 8, in their fixed order. Counting starts
// from zero at each call, so a second start in one process gets the same ids.
void service_slot_id_init();
uint32_t service_slot_count_get();

struct ServiceRegistry {
  ServiceRegistry();  // service_registry_construct
  std::vector<void*> slots;  // a service's address, or null while it is absent
};

extern ServiceRegistry* service_registry;
void service_registry_create();

// The nine slot-id globals, in the order their ids are handed out. The
// owners' headers declare the same globals for their users.
// 0: the platform layer's per-thread data.
extern uint32_t thread_data_slot;
// 1-3: a play's services: the script context, the play session and the
// script host. Readers test the slot for null first.
extern uint32_t game_service_slot;
extern uint32_t play_rules_slot;
extern uint32_t script_service_slot;
// 4: the drawing hub's keyed-map service (the entity layer's definition cache).
extern uint32_t menu_service_slot;
// 5: the player profile store.
extern uint32_t profile_store_slot;
// 6: the named-resource loader.
extern uint32_t resource_loader_slot;
// 7, 8: the two text services: the font-name stack and the text context.
extern uint32_t ui_service_slot_a;
extern uint32_t ui_service_slot_b;
// The sound service that sound placements talk to takes the platform
// layer's slot 0, whose own per-thread data this build keeps in thread-local
// storage, so the slot holds nothing else; it is no tenth id.
extern uint32_t& sound_service_slot;

// The service in the slot; null without a registry or for an unknown slot.
void* service_registry_get(uint32_t slot);
// Stores the service; does nothing without a registry or for an unknown slot.
void service_registry_set(uint32_t slot, void* service);

}  // namespace vantor
