// The entity layer's keyed-map service, entered in the service registry by
// the drawing hub's set-up.
#pragma once

#include <cstdint>
#include <map>

namespace vantor {

// pending: what the entity kinds keep in it arrives with them.
class KeyedMapService {
 public:
  std::map<uint32_t, void*> entries;
};

// Its slot in the service registry, taken before main.
extern uint32_t service_map_slot;
// The one service (null until the set-up made it or when that failed).
extern KeyedMapService* keyed_map_service;

KeyedMapService* service_map_construct(void* storage);
// Allocates and constructs the service, stores it in keyed_map_service and
// in its registry slot.
void keyed_map_service_create();
// Out of its registry slot, destroyed and freed.
void keyed_map_service_release();

}  // namespace vantor
