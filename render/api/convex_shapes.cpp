/*
 * Tests two convex shapes for overlap by folding each one's points into a min/max pair along
 * candidate axes and stopping at the first axis that shows a gap. Projections start from the empty
 * interval and grow through widen, so the shapes differ only in the points they feed it. A
 * segment's axis is derived in segment_set, so writing its ends directly leaves that axis out of
 * date.
 */
#include "render/api/convex_shapes.h"

#include <cmath>

#include "platform/maths/vec4_ops.h"
#include "render/api/constants.h"

namespace vantor {
namespace rac = render_api_constants;

namespace {

// Both comparisons must run for each point: the first one has to replace both ends of the empty
// interval, so a product of 3 gives min 3 and max 3. An else would leave max at its lowest value.
void widen(Interval* i, const Vec4& point, const Vec4& axis) {
  const float d = v4_dot(point, axis);
  if (d < i->min) i->min = d;
  if (d > i->max) i->max = d;
}

Vec4 cross3(const Vec4& a, const Vec4& b) {
  return Vec4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// a is projected first, as the test always does.
bool separates(const ConvexShape& a, const ConvexShape& b, const Vec4& axis) {
  const Interval ia = a.project(axis);
  const Interval ib = b.project(axis);
  return !intervals_overlap(ia, ib);
}

}  // namespace

Interval interval_empty() { return Interval{rac::kIntervalEmptyMin, rac::kIntervalEmptyMax}; }

ConvexShape::~ConvexShape() = default;

bool intervals_overlap(Interval a, Interval b) { return !(a.max < b.min || a.min > b.max); }

// Axes need not be unit length, since both shapes are projected on the same one and scale alike.
// The single axes go first because the pairs are the larger share: two boxes take 3 + 3 axes, then
// 9 cross products.
bool shapes_intersect(const ConvexShape& a, const ConvexShape& b) {
  const int32_t na = a.axis_count();
  for (int32_t i = 0; i < na; ++i)
    if (separates(a, b, a.axis(i))) return false;
  const int32_t nb = b.axis_count();
  for (int32_t j = 0; j < nb; ++j)
    if (separates(a, b, b.axis(j))) return false;
  // Parallel axes cross to zero, whose projections never separate.
  for (int32_t i = 0; i < na; ++i)
    for (int32_t j = 0; j < nb; ++j)
      if (separates(a, b, cross3(a.axis(i), b.axis(j)))) return false;
  return true;
}

Interval SegmentShape::project(const Vec4& axis) const {
  Interval i = interval_empty();
  widen(&i, start, axis);
  widen(&i, end, axis);
  return i;
}

void segment_set(SegmentShape* segment, const Vec4& start, const Vec4& end) {
  segment->start = start;
  segment->end = end;
  const Vec4 d{end.x - start.x, end.y - start.y, end.z - start.z, end.w - start.w};
  vec4_normalize_to(&segment->direction, &d);
}

Interval BoxShape::project(const Vec4& axis) const {
  Interval i = interval_empty();
  const float h[3] = {half_extents.x, half_extents.y, half_extents.z};
  for (int s2 = -1; s2 <= 1; s2 += 2)
    for (int s1 = -1; s1 <= 1; s1 += 2)
      for (int s0 = -1; s0 <= 1; s0 += 2) {
        const float k0 = float(s0) * h[0], k1 = float(s1) * h[1], k2 = float(s2) * h[2];
        const Vec4 corner{centre.x + k0 * axes[0].x + k1 * axes[1].x + k2 * axes[2].x,
                          centre.y + k0 * axes[0].y + k1 * axes[1].y + k2 * axes[2].y,
                          centre.z + k0 * axes[0].z + k1 * axes[1].z + k2 * axes[2].z,
                          centre.w + k0 * axes[0].w + k1 * axes[1].w + k2 * axes[2].w};
        widen(&i, corner, axis);
      }
  return i;
}

HullShape::HullShape(int32_t axis_count, int32_t point_count) {
  mat44_identity(&transform);
  hull_axes.resize(size_t(axis_count > 0 ? axis_count : 0));
  hull_points.resize(size_t(point_count > 0 ? point_count : 0));
}

HullShape::~HullShape() = default;

// With w = 0 the translation row of the transform drops out, so moving the hull leaves its axes
// unchanged.
Vec4 HullShape::axis(int32_t index) const {
  Vec4 out;
  vec4_transform_mat4(&out, &hull_axes[size_t(index)], &transform);
  return out;
}

Interval HullShape::project(const Vec4& axis) const {
  Interval i = interval_empty();
  for (const Vec4& p : hull_points) {
    Vec4 q;
    vec4_transform_mat4(&q, &p, &transform);
    widen(&i, q, axis);
  }
  return i;
}

void hull_set_frustum(HullShape* hull, float angle, float aspect, float far) {
  const float half_angle = rac::kFrustumAngleFactor * angle;
  const float t = std::tan(half_angle);
  const float hh = t * far;
  const float hw = hh * aspect;
  Vec4* p = hull->hull_points.data();
  p[0] = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  p[1] = Vec4{hw, hh, far, 1.0f};
  p[2] = Vec4{-hw, hh, far, 1.0f};
  p[3] = Vec4{hw, -hh, far, 1.0f};
  p[4] = Vec4{-hw, -hh, far, 1.0f};
  Vec4* a = hull->hull_axes.data();
  a[0] = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  // Each normal is perpendicular to two base corners and to the apex at the origin: (0, far, -hh)
  // with (hw, hh, far) gives far * hh - hh * far = 0. For a 90 degree angle, aspect 2 and far 10,
  // hh is 10 and hw 20.
  const Vec4 faces[4] = {{0.0f, far, -hh, 0.0f}, {0.0f, -far, -hh, 0.0f}, {far, 0.0f, -hw, 0.0f},
                         {-far, 0.0f, -hw, 0.0f}};
  for (int k = 0; k < 4; ++k) vec4_normalize_to(&a[k + 1], &faces[k]);
}

}  // namespace vantor
