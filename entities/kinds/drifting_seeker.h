// Kind 14 (type number 4), the drifting seeker that kind 5 splits into.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

// pending: kind 14 comes with the last group of kinds; until then its
// allocation gives no object, so a split makes none.
class EntityKind14;

// Storage for one kind-14 entity; null while the kind does not exist.
EntityKind14* entity_kind14_allocate();
// Sets a kind-14 entity up at the position, moving along (cos angle,
// sin angle) with a speed proportional to the magnitude.
EntityKind14* entity_kind14_setup(EntityKind14* object, const Vec4* position, float angle, float magnitude);

}  // namespace vantor
