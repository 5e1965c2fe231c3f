/*
 * Keeps the player-record set reachable through one registry slot. Writing and reading both check
 * the registry and the slot range first, so an early lookup gives null.
 */
#include "data/records/profile_store.h"

#include "platform/system/service_registry.h"

namespace vantor {

void profile_store_register(PlayerRecordSet* set) {
  if (service_registry && profile_store_slot < service_registry->slots.size())
    service_registry->slots[profile_store_slot] = set;
}

PlayerRecordSet* profile_store_get() {
  if (!service_registry || profile_store_slot >= service_registry->slots.size()) return nullptr;
  return static_cast<PlayerRecordSet*>(service_registry->slots[profile_store_slot]);
}

}  // namespace vantor
