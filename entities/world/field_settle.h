// object_field_settle's body in line, for the world's walk, which settles
// every object of every step: there a call with its saves and restores for
// each object is left out. world_object.cpp builds the out of line form
// from the same body.
#pragma once

#include <emmintrin.h>

#include "core/bases/shaped_kind.h"
#include "entities/world/world_object.h"

namespace vantor {

// The settle asked again at rest (object_field_settle), for a body still at
// the kept answer's position: true where the rest of the kept answer holds
// and the field turned the direction and velocity from it. Out of line: the
// settle of a body on the move then needs no registers kept across a second
// call.
bool object_field_settle_unmoved(WorldObject* object, ShapedKind* field);

// The kept answer's position is the object's, bit for bit: sixteen bytes
// compared at once.
[[gnu::always_inline]] inline bool object_field_normal_at_position(const WorldObject* object) {
  const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&object->field_normal_at));
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&object->position));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(at, p)) == 0xffff;
}

[[gnu::always_inline]] inline void object_field_settle_in_line(WorldObject* object, ShapedKind* field) {
  // The position is tested here: a marked body that fails has nearly always
  // moved, and then no call is made for it.
  if (object->field_settle_still && object_field_normal_at_position(object) &&
      object_field_settle_unmoved(object, field))
    return;
  // A kept answer would be the field's own for the settled position and
  // hint, so asking afresh gives the same bits and the same kept fields.
  object->field_settle_still =
      field->settle_with_normal(&object->position, &object->direction, &object->velocity, object->surface_param,
                                &object->surface_index, &object->surface_normal)
          ? 1
          : 0;
  object->field_normal_at = object->position;
  object->field_normal = object->surface_normal;
  object->field_normal_hint = object->surface_index;
  object->field_normal_serial = field->shape_serial;
}

}  // namespace vantor
