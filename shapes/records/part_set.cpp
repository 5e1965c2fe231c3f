#include "shapes/records/part_set.h"

#include <cstddef>

namespace vantor {

namespace {

inline float dot4(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Vec4 sub4(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
// a + v * k, component by component.
inline Vec4 add_scaled(const Vec4& a, const Vec4& v, float k) {
  return Vec4{a.x + v.x * k, a.y + v.y * k, a.z + v.z * k, a.w + v.w * k};
}

// v normalised; a vector too short to have a direction gives +x.
Vec4 unit_or_x(Vec4 v) {
  if (vec4_normalize_eps(&v) == 0.0f) return Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return v;
}

// The part that answers for the point: the hinted one when it holds it,
// else the first in set order (the hint then takes its index); null and a
// hint of -1 when none does.
const ShapePart* part_for(const PartSet* set, const Vec4* point, int32_t* hint) {
  const size_t count = set->parts.size();
  const int32_t h = *hint;
  if (h >= 0 && size_t(h) < count) {
    const ShapePart* part = set->parts[size_t(h)];
    if (part && part_contains(part, point)) return part;
  }
  for (size_t i = 0; i < count; ++i) {
    const ShapePart* part = set->parts[i];
    if (part && part_contains(part, point)) {
      *hint = int32_t(i);
      return part;
    }
  }
  *hint = -1;
  return nullptr;
}

}  // namespace

ShapePart::ShapePart(int32_t plane_count) : planes(plane_count > 0 ? size_t(plane_count) : 0) {}

ShapeCornerPart::ShapeCornerPart(int32_t plane_count, const Vec4& c) : ShapePart(plane_count), centre(c) {}

Vec4* ShapeCornerPart::normal_at(Vec4* out, const Vec4* p) const {
  *out = unit_or_x(sub4(*p, centre));
  return out;
}

void ShapeCornerPart::settle(Vec4* p, Vec4* n, float r) const {
  Vec4 m;
  normal_at(&m, p);
  *n = m;
  *p = add_scaled(centre, m, r);
}

ShapeEdgePart::ShapeEdgePart(int32_t plane_count, const Vec4& a, const Vec4& b)
    : ShapePart(plane_count), origin(a), direction(sub4(b, a)) {
  vec4_normalize_eps(&direction);
}

Vec4* ShapeEdgePart::normal_at(Vec4* out, const Vec4* p) const {
  const Vec4 v = sub4(*p, origin);
  *out = unit_or_x(add_scaled(v, direction, -dot4(v, direction)));
  return out;
}

void ShapeEdgePart::settle(Vec4* p, Vec4* n, float r) const {
  Vec4 m;
  normal_at(&m, p);
  *n = m;
  const float t = dot4(sub4(*p, origin), direction);
  *p = add_scaled(add_scaled(origin, direction, t), m, r);
}

ShapeFacePart::ShapeFacePart(int32_t plane_count, const Vec4& o, const Vec4& u)
    : ShapePart(plane_count), origin(o), normal(u) {}

Vec4* ShapeFacePart::normal_at(Vec4* out, const Vec4*) const {
  *out = normal;
  return out;
}

void ShapeFacePart::settle(Vec4* p, Vec4* n, float r) const {
  // Along the normal onto the plane r in front of the face, from either side.
  const float s = dot4(sub4(*p, origin), normal) - r;
  *n = normal;
  *p = add_scaled(*p, normal, -s);
}

void part_set_plane(ShapePart* part, int32_t index, const Vec4& normal, const Vec4& point) {
  part->planes[size_t(index)] = ShapePlane{normal, dot4(normal, point)};
}

bool part_contains(const ShapePart* part, const Vec4* p) {
  for (const ShapePlane& plane : part->planes)
    if (dot4(plane.normal, *p) > plane.offset) return false;
  return true;
}

PartSet::~PartSet() { part_set_destroy(this); }

void part_set_init(PartSet* set, float rounding, float fallback_radius, int32_t count) {
  set->rounding = rounding;
  set->fallback_radius = fallback_radius;
  set->parts.assign(count > 0 ? size_t(count) : 0, nullptr);
}

void part_set_put(PartSet* set, int32_t index, ShapePart* part) { set->parts[size_t(index)] = part; }

void part_set_settle(const PartSet* set, Vec4* p, Vec4* n, int32_t* hint) {
  if (const ShapePart* part = part_for(set, p, hint)) {
    part->settle(p, n, set->rounding);
    return;
  }
  // Onto the sphere round the origin: x, y and z scaled, w set.
  *p = unit_or_x(*p);
  const float k = set->fallback_radius;
  *p = Vec4{p->x * k, p->y * k, p->z * k, 1.0f};
  n->w = 0.0f;
}

Vec4* part_set_normal_at(Vec4* out, const PartSet* set, const Vec4* p, int32_t* hint) {
  if (const ShapePart* part = part_for(set, p, hint)) return part->normal_at(out, p);
  *out = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return out;
}

void part_set_destroy(PartSet* set) {
  for (ShapePart*& part : set->parts) {
    delete part;
    part = nullptr;
  }
  std::vector<ShapePart*>().swap(set->parts);
}

}  // namespace vantor
