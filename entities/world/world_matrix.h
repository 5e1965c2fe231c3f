// object_world_matrix_build's body in line, for the world's walk, which
// builds the frame of every object of every step: there the call with its
// argument moves is left out. world_object.cpp builds the out of line form
// and the base compute_matrix from the same body.
#pragma once

#include <cstring>

#include "core/bases/shaped_kind.h"
#include "entities/world/world_object.h"
#include "platform/maths/orientation_frame.h"

namespace vantor {

// The kept answer is for this field, position and hint.
[[gnu::always_inline]] inline bool object_field_normal_holds(const WorldObject* object, const ShapedKind* field) {
  return object->field_normal_serial == field->shape_serial && object->field_normal_hint == object->surface_index &&
         std::memcmp(&object->field_normal_at, &object->position, sizeof(Vec4)) == 0;
}

// The frame from the field's own answer, out of line: the kept normal's
// frame then needs no registers of its own to keep across a call.
Mat44* object_world_matrix_asked(Mat44* result, WorldObject* object);

[[gnu::always_inline]] inline Mat44* object_world_matrix_build_in_line(Mat44* result, WorldObject* object) {
  // The slot's shape is the registered one unless a test registered its own.
  ShapedKind* field = play_field_shape.get();
  // The kept normal read where it is kept: the frame reads its inputs before
  // it writes any row.
  if (field != nullptr && static_cast<ShapeVectorSource*>(field) == g_play_field_shape &&
      object_field_normal_holds(object, field)) {
    orientation_frame_from_normal(result, &object->position, &object->direction, &object->field_normal);
    return result;
  }
  return object_world_matrix_asked(result, object);
}

}  // namespace vantor
