// What the entity factory's small services use of a later group of kinds:
// the list of entities their per-step walk steps, and the entity a named
// spawner makes.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

// pending: the listed kind and the spawned kind come with their group;
// until then the list stays empty and a spawn makes nothing.
// The listed entities, oldest first.
OwningObjectList& listed_entity_list();
// The step of one listed entity.
void listed_entity_step(Entity* entity);
// Storage for a spawned entity; null while the kind does not exist.
Entity* spawned_entity_allocate();
// Sets a spawned entity up from the spawner's two creation arguments, its
// count so far and its name.
Entity* spawned_entity_setup(Entity* entity, int32_t a, int32_t b, int32_t count, const char* name);

}  // namespace vantor
