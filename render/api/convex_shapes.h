// Convex volumes and the separating-axis test between two of them: each
// shape offers candidate axes and its projection onto any axis, and two
// shapes overlap unless one of their axes, or the cross product of an axis
// of each, separates the projections. Points carry w = 1 and axes w = 0.
// Nothing in the game asks for these yet: they are reached only through
// their virtual operations.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct Interval {
  float min;
  float max;
};

// The projection before any point: min above, max below everything.
Interval interval_empty();

class ConvexShape {
 public:
  // The deleting destructor of the shapes that own no memory.
  virtual ~ConvexShape();
  virtual int32_t axis_count() const = 0;
  // 0 <= index < axis_count(), unchecked.
  virtual Vec4 axis(int32_t index) const = 0;
  // The smallest and largest four-component dot product of a point with axis.
  virtual Interval project(const Vec4& axis) const = 0;
};

// True unless one interval lies strictly beyond the other (touching
// intervals overlap; a NaN never separates).
bool intervals_overlap(Interval a, Interval b);
// True when no candidate axis separates the two shapes.
bool shapes_intersect(const ConvexShape& a, const ConvexShape& b);

class SegmentShape final : public ConvexShape {
 public:
  int32_t axis_count() const override { return 1; }
  Vec4 axis(int32_t) const override { return direction; }
  Interval project(const Vec4& axis) const override;

  Vec4 start;
  Vec4 end;
  Vec4 direction;  // normalised end - start; zero for a zero-length segment
};

// Stores both points and derives the direction.
void segment_set(SegmentShape* segment, const Vec4& start, const Vec4& end);

class BoxShape final : public ConvexShape {
 public:
  int32_t axis_count() const override { return 3; }
  Vec4 axis(int32_t index) const override { return axes[index]; }
  // Over the eight corners.
  Interval project(const Vec4& axis) const override;

  Vec4 half_extents;  // along axes[0], [1], [2] in x, y, z
  Vec4 axes[3];       // unit axes
  Vec4 centre;
};

// Points and axes in the hull's own space, placed by transform (row vector
// times matrix) each time they are asked for.
class HullShape final : public ConvexShape {
 public:
  // n zero axes, m zero points, the identity transform.
  HullShape(int32_t axis_count, int32_t point_count);
  ~HullShape() override;
  int32_t axis_count() const override { return int32_t(hull_axes.size()); }
  Vec4 axis(int32_t index) const override;
  Interval project(const Vec4& axis) const override;

  std::vector<Vec4> hull_axes;
  std::vector<Vec4> hull_points;
  Mat44 transform;
};

// A view pyramid in the first five axes and points: apex at the origin,
// looking along +z, base at z = far; angle is the full vertical view angle
// in radians, aspect width over height. The hull needs five of each.
void hull_set_frustum(HullShape* hull, float angle, float aspect, float far);

}  // namespace vantor
