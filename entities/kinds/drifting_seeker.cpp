/*
 * Setup hands back its object argument untouched, null included, ignoring position, angle and
 * magnitude.
 */
#include "entities/kinds/drifting_seeker.h"

namespace vantor {

EntityKind14* entity_kind14_allocate() { return nullptr; }
EntityKind14* entity_kind14_setup(EntityKind14* object, const Vec4*, float, float) { return object; }

}  // namespace vantor
