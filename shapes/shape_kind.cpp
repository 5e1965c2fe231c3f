#include "shapes/shape_kind.h"

namespace vantor {

void ShapeKind::point(Vec4* out, int32_t) { *out = Vec4{}; }

void kind_point_get(Vec4* out, ShapeKind* shape, int32_t index) {
  if (index >= 0 && size_t(index) < shape->points.size()) {
    *out = shape->points[size_t(index)];
    return;
  }
  shape->point(out, index);
}

}  // namespace vantor
