// The player-record set as a service of the service registry.
#pragma once

#include <cstdint>

#include "data/records/player_record.h"

namespace vantor {

// The registry slot of the player-record set.
extern uint32_t profile_store_slot;  // handed out by service_slot_id_init

// Enters the set in the registry (nothing when there is no registry yet).
void profile_store_register(PlayerRecordSet* set);
// The registered set, or null.
PlayerRecordSet* profile_store_get();

}  // namespace vantor
