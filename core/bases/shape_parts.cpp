/*
 * Works out outward directions and surface points for the three kinds of part. Point and line
 * subtract what lies within the part and normalise the rest, falling back to +x, while a plane
 * answers its stored normal everywhere.
 */
#include "core/bases/shape_parts.h"

namespace vantor {

namespace {

// Two positions with w = 1 give a difference with w = 0, so adding scaled directions to a position
// keeps its w at 1.
Vec4 sub(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 add_scaled(const Vec4& a, const Vec4& b, float s) {
  return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
}

// Without a length there is no outward way: +x stands in.
Vec4 outward(Vec4 d) {
  if (vec4_normalize_eps(&d) == 0.0f) return Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return d;
}

}  // namespace

Vec4* PointPart::part_direction(Vec4* out, const Vec4& p) const {
  *out = outward(sub(p, position));
  return out;
}

void PointPart::part_surface_point(Vec4* point, Vec4* direction, float t) const {
  Vec4 dir;
  part_direction(&dir, *point);
  *direction = dir;
  *point = add_scaled(position, dir, t);
}

LinePart::LinePart(const Vec4& first, const Vec4& second) : ShapePart(first), axis(sub(second, first)) {
  // The unit axis makes the dot products below distances along the line.
  vec4_normalize_eps(&axis);
}

Vec4* LinePart::part_direction(Vec4* out, const Vec4& p) const {
  // Taking away the share along the axis leaves the perpendicular: with axis +x, d = (3, 4, 0)
  // becomes (0, 4, 0), so the answer is +y.
  const Vec4 d = sub(p, position);
  *out = outward(add_scaled(d, axis, -vec4_dot(d, axis)));
  return out;
}

void LinePart::part_surface_point(Vec4* point, Vec4* direction, float t) const {
  Vec4 dir;
  part_direction(&dir, *point);
  // k must be taken before *point is overwritten. With the line through the origin along +x, the
  // point (3, 4, 0) and t = 2 give k = 3 and the result (3, 2, 0).
  const float k = vec4_dot(sub(*point, position), axis);
  *direction = dir;
  *point = add_scaled(add_scaled(position, axis, k), dir, t);
}

Vec4* PlanePart::part_direction(Vec4* out, const Vec4&) const {
  *out = normal;
  return out;
}

void PlanePart::part_surface_point(Vec4* point, Vec4* direction, float t) const {
  // k is the signed height over the plane for a unit normal: k = 5 and t = 2 move the point 3 back
  // along the normal.
  const float k = vec4_dot(sub(*point, position), normal);
  *point = add_scaled(*point, normal, -(k - t));
  *direction = normal;
}

}  // namespace vantor
