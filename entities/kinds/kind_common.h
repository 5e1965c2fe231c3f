// The operation most kinds carry for a contact with the play field's edge or
// an obstacle: the motion into the surface is turned away from it.
#pragma once

#include "entities/world/world_object.h"

namespace vantor {

// When the motion points into the surface of normal n (dot over all four
// components below 0), motion -= k (motion . n) n; otherwise unchanged. n is
// taken as given, not normalised.
void entity_reflect_motion(WorldObject* object, const Vec4* n);

// Small operations kinds put in their tables: sound 157 at the object's
// position, and three that do nothing.
void kind_sound_157_at_position(WorldObject* object);
void kind_op_empty_a(WorldObject* object);
void kind_op_empty_b(WorldObject* object);
void kind_op_empty_c(WorldObject* object);

}  // namespace vantor
