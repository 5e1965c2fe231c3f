// The shaped-kind base of the play-field shapes: a list of points and a
// virtual point query for places outside that list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vector_math.h"

namespace vantor {

// Also the play field's vector source: orientation_from_direction asks the
// registered field for its surface normal.
class ShapeKind : public ShapeVectorSource {
 public:
  ~ShapeKind() override = default;
  // A point the list does not hold; the base answers the zero point.
  virtual void point(Vec4* out, int32_t index);
  // The field's unit surface normal at the position; the surface index is the
  // caller's cache of where it was last found (-1 for none) and may change.
  // The base has no surface and answers the zero vector.
  virtual void surface_normal_at(Vec4* out, const Vec4* position, int32_t* surface_index);
  // The extra word is the caller's surface index.
  void shape_vector(Vec4* out, const Vec4* position, void* extra) override;

  std::vector<Vec4> points;
};

// Point index of the shape, or the shape's own answer outside the list.
void kind_point_get(Vec4* out, ShapeKind* shape, int32_t index);

}  // namespace vantor
