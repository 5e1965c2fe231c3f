// The long-lived service objects that the drawing hub's set-up creates and
// enters in the service registry. The keyed-map service belongs to the entity
// layer, above this one: its maker installs the constructor at start-up.
#pragma once

#include <cstdint>

namespace vantor {

// Makes the service object, or null.
using HubServiceConstructor = void* (*)();

// The constructor of the keyed-map service, entered at menu_service_slot;
// null leaves the slot alone.
void hub_service_map_install(HubServiceConstructor construct);
// Creates the installed services and stores each at its slot of the registry
// (when the registry exists).
void hub_services_create();

}  // namespace vantor
