/*
 * Answers zero vectors for a shape without a surface and looks points up in the list before the
 * virtual query.
 */
#include "shapes/shape_kind.h"

namespace vantor {

void ShapeKind::point(Vec4* out, int32_t) { *out = Vec4{}; }

void ShapeKind::surface_normal_at(Vec4* out, const Vec4*, int32_t*) { *out = Vec4{}; }

void ShapeKind::shape_vector(Vec4* out, const Vec4* position, void* extra) {
  // Used when extra is null; the index found is then dropped.
  int32_t unused = -1;
  surface_normal_at(out, position, extra ? static_cast<int32_t*>(extra) : &unused);
}

void kind_point_get(Vec4* out, ShapeKind* shape, int32_t index) {
  if (index >= 0 && size_t(index) < shape->points.size()) {
    *out = shape->points[size_t(index)];
    return;
  }
  shape->point(out, index);
}

}  // namespace vantor
