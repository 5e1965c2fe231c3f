/*
 * Looks up a shape's points by index, with a fallback for indexes outside the list.
 */
#include "core/shaped_kind.h"

#include <cstddef>

namespace vantor {

ShapedKind* play_field_shape = nullptr;

Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index) {
  // The sign test must precede the unsigned cast.
  if (index >= 0 && size_t(index) < shape->points.size()) {
    *out = shape->points[size_t(index)];
    return out;
  }
  return shape->default_point(out, index);
}

Vec4* ShapedKind::random_point(Vec4* out) {
  *out = Vec4{};
  return out;
}

}  // namespace vantor
