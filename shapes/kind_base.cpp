#include "shapes/kind_base.h"

#include <cmath>

#include "core/bases/kind_object.h"
#include "render/sim/sim_mesh.h"
#include "shapes/constants.h"

namespace vantor {

namespace sk = shape_constants;

ShapeTuning& shape_tuning() {
  static ShapeTuning tuning;
  return tuning;
}

float kind_definition_scale(const KindDefinition* definition) {
  return definition->scale * shape_tuning().kind_scale_factor;
}

void kind_base_destroy(ShapedKind* shape) {
  shape->sim_object = sim_object_destroy(shape->sim_object);
  std::vector<Vec4>().swap(shape->points);
}

void kind_base_delete(ShapedKind* shape, uint32_t flags) { destroy_with_flags(shape, flags); }

void edge_record_push_back(std::vector<ShapeEdgeRecord>& list, const ShapeEdgeRecord* record) {
  // Copied first: growing the list would move a record that lies inside it.
  const ShapeEdgeRecord copy = *record;
  list.push_back(copy);
}

uint64_t mesh_grid_key(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k) {
  const uint32_t inner = uint32_t(j) + uint32_t(ny) * uint32_t(k);
  const uint32_t key = uint32_t(i) + uint32_t(nx) * inner;
  return uint64_t(int64_t(int32_t(key)));
}

ShapePartRecord* mesh_grid_find(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k, const U64Map* map) {
  const auto it = map->find(mesh_grid_key(nx, ny, i, j, k));
  return it != map->end() ? it->second : nullptr;
}

Vec4* flat_normal_at(Vec4* out) {
  *out = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  return out;
}

void flat_settle_on_surface(Vec4* p, Vec4* d, Vec4* v, float height) {
  p->z = height;
  d->z = 0.0f;
  vec4_normalize(d);
  // The length before the z part goes, in the order the field has always used.
  const float l2 = ((v->x * v->x + v->w * v->w) + v->y * v->y) + v->z * v->z;
  v->z = 0.0f;
  vec4_normalize_eps(v);  // a vector too short to normalise becomes zero
  const float l = float(std::sqrt(double(l2)));
  v->x *= l;
  v->y *= l;
  v->z *= l;
  v->w *= l;
}

void flat_align_to_surface(Vec4* vector) {
  vector->z = 0.0f;
  vec4_normalize(vector);
}

void make_tangent(ShapedKind* shape, const Vec4* point, Vec4* d, int32_t* hint, float (*normalise)(Vec4*)) {
  Vec4 n;
  shape->normal_at(&n, point, hint);
  const float s = ((d->x * n.x + d->y * n.y) + d->z * n.z) + d->w * n.w;
  d->x = d->x - s * n.x;
  d->y = d->y - s * n.y;
  d->z = d->z - s * n.z;
  d->w = d->w - s * n.w;
  (normalise != nullptr ? normalise : vec4_normalize)(d);
}

bool closed_contain_circle() { return false; }

void closed_append_outline(std::vector<ShapeEdgeRecord>&) {}

Vec4* table_default_point(Vec4* out, int32_t index, float other_w) {
  if (index >= sk::kFlatStartFirst && index <= sk::kFlatStartLast) {
    const float b = shape_tuning().flat_start_coordinate;
    *out = Vec4{b, b, 0.0f, 1.0f};
  } else {
    *out = Vec4{0.0f, 0.0f, 0.0f, other_w};
  }
  return out;
}

}  // namespace vantor
