#include "core/shaped_kind.h"

#include <cstddef>

namespace vantor {

ShapedKind* play_field_shape = nullptr;

Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index) {
  if (index >= 0 && size_t(index) < shape->points.size()) {
    *out = shape->points[size_t(index)];
    return out;
  }
  return shape->default_point(out, index);
}

}  // namespace vantor
