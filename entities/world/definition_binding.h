// Applying a world object's kind parameters.
#pragma once

#include "entities/world/kind_params.h"
#include "entities/world/world_object.h"

namespace vantor {

// Copies a record's scale, colours, value and radii into the object; a null
// record changes nothing.
void object_apply_params(WorldObject* object, const KindParamRecord* record);
// The common parameter step of every kind's set-up: the block named by the
// object's definition name is kept and applied (a missing or stale one is
// no record at all).
void entity_apply_kind_params(WorldObject* object);

}  // namespace vantor
