#include "platform/service_registry.h"

namespace vantor {

// Taken before main, like every service class's slot.
const uint32_t game_service_slot = service_slot_id_next();
const uint32_t play_rules_slot = service_slot_id_next();
const uint32_t script_service_slot = service_slot_id_next();

}  // namespace vantor
