// object_field_settle's body in line, for the world's walk, which settles
// every object of every step: there a call with its saves and restores for
// each object is left out. world_object.cpp builds the out of line form
// from the same body. Fields: where the object's place, motion and heading
// are (ObjectFields, or a kind's own).
#pragma once

#include <emmintrin.h>

#include "core/bases/shaped_kind.h"
#include "entities/world/world_object.h"

namespace vantor {

// The settle asked again at rest (object_field_settle), for a body still at
// the kept answer's position (tested by the caller) and hint: true where the
// rest of the kept answer holds and the field turned the direction and
// velocity from it. Out of line: the settle of a body on the move then needs
// no registers kept across a second call.
template <class Fields = ObjectFields>
[[gnu::noinline]] bool object_field_settle_unmoved(WorldObject* object, ShapedKind* field) {
  if (object->field_normal_serial != field->shape_serial || object->field_normal_hint != object->surface_index)
    return false;
  object->surface_normal = object->field_normal;
  return field->settle_unmoved(&Fields::direction(object), &Fields::velocity(object), &object->field_normal);
}

// The kept answer's position is the object's, bit for bit: sixteen bytes
// compared at once.
template <class Fields = ObjectFields>
[[gnu::always_inline]] inline bool object_field_normal_at_position(WorldObject* object) {
  const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&object->field_normal_at));
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&Fields::position(object)));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(at, p)) == 0xffff;
}

template <class Fields = ObjectFields>
[[gnu::always_inline]] inline void object_field_settle_in_line(WorldObject* object, ShapedKind* field) {
  // The position is tested here: a marked body that fails has nearly always
  // moved, and then no call is made for it.
  if (object->field_settle_still && object_field_normal_at_position<Fields>(object) &&
      object_field_settle_unmoved<Fields>(object, field))
    return;
  // A kept answer would be the field's own for the settled position and
  // hint, so asking afresh gives the same bits and the same kept fields.
  Vec4& position = Fields::position(object);
  object->field_settle_still =
      field->settle_with_normal(&position, &Fields::direction(object), &Fields::velocity(object),
                                object->surface_param, &object->surface_index, &object->surface_normal)
          ? 1
          : 0;
  object->field_normal_at = position;
  object->field_normal = object->surface_normal;
  object->field_normal_hint = object->surface_index;
  object->field_normal_serial = field->shape_serial;
}

}  // namespace vantor
