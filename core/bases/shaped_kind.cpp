#include "core/bases/shaped_kind.h"

#include <cstddef>

namespace vantor {

int32_t mesh_subdivision = kMeshSubdivision;
float mesh_subdivision_inverse = 1.0f / float(kMeshSubdivision);

void mesh_subdivision_set(int32_t subdivision) {
  mesh_subdivision = subdivision;
  mesh_subdivision_inverse = 1.0f / float(subdivision);
}

int32_t ShapedKind::get_kind() const { return kBaseKind; }

void ShapedKind::shape_vector(Vec4* out, const Vec4* position, void* extra) {
  int32_t none = -1;
  normal_at(out, position, extra != nullptr ? static_cast<int32_t*>(extra) : &none);
}

PlayFieldShapeSlot play_field_shape;

PlayFieldShapeSlot& PlayFieldShapeSlot::operator=(ShapedKind* shape) {
  shape_ = shape;
  play_field_shape_register(shape);
  return *this;
}

Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index) {
  if (index >= 0 && size_t(index) < shape->points.size()) {
    *out = shape->points[size_t(index)];
    return out;
  }
  return shape->default_point(out, index);
}

}  // namespace vantor
