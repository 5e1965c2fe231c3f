/*
 * Holds the slot ids of the service table and numbers them from one shared counter. The registry
 * takes its size from that counter when it is created, so an id taken after that would have no
 * slot there.
 */
#include "platform/system/service_registry.h"

namespace vantor {

// Zero until start-up hands them out; nothing here depends on the order in
// which units are linked.
constinit uint32_t service_slot_count = 0;
constinit uint32_t thread_data_slot = 0;
constinit uint32_t game_service_slot = 0;
constinit uint32_t play_rules_slot = 0;
constinit uint32_t script_service_slot = 0;
constinit uint32_t menu_service_slot = 0;
constinit uint32_t profile_store_slot = 0;
constinit uint32_t resource_loader_slot = 0;
constinit uint32_t ui_service_slot_a = 0;
constinit uint32_t ui_service_slot_b = 0;
// Bound to the variable, not its value, so it follows the id that thread_data_slot receives.
uint32_t& sound_service_slot = thread_data_slot;

namespace {
// The third call finds the count at 2, stores 2 and leaves 3.
void slot_id_take(uint32_t& slot) {
  const uint32_t id = service_slot_count;
  service_slot_count = id + 1;
  slot = id;
}
}  // namespace

void service_slot_id_init() {
  service_slot_count = 0;
  slot_id_take(thread_data_slot);
  slot_id_take(game_service_slot);
  slot_id_take(play_rules_slot);
  slot_id_take(script_service_slot);
  slot_id_take(menu_service_slot);
  slot_id_take(profile_store_slot);
  slot_id_take(resource_loader_slot);
  slot_id_take(ui_service_slot_a);
  slot_id_take(ui_service_slot_b);
}

uint32_t service_slot_count_get() { return service_slot_count; }

}  // namespace vantor
