// The shared death routine of every entity and the cell refresh that ends
// an entity's set-up.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

// Does nothing for an entity already queued. Otherwise, each unless its
// option bit is set: the death effects (0x1; also skipped for a record
// whose flags hold 0x11), the kill's credit (0x2; only for a rewardable
// entity), sound 4 (0x4) and the removal (0x8).
void entity_kill(Entity* entity, const HitRecord* record, uint32_t options);
void entity_kill_default(Entity* entity, const HitRecord* record);
// Files the entity in the cell of its position, records whether its kind
// data has a shape, and removes at once an exempt entity that must not stay.
void entity_refresh_cell_and_shape(Entity* entity);
// Its first step alone: the entity moves to the cell of its position.
void entity_cell_follow(Entity* entity);

}  // namespace vantor
