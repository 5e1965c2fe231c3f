// The shaped-kind base of the play-field shapes: a list of points and a
// virtual point query for places outside that list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vector_math.h"

namespace vantor {

class ShapeKind {
 public:
  virtual ~ShapeKind() = default;
  // A point the list does not hold; the base answers the zero point.
  virtual void point(Vec4* out, int32_t index);

  std::vector<Vec4> points;
};

// Point index of the shape, or the shape's own answer outside the list.
void kind_point_get(Vec4* out, ShapeKind* shape, int32_t index);

}  // namespace vantor
