// The simple parts a play-field shape is described by: a point, a line and a
// plane. Each tells which way is outward at a point and where a point lands
// when it is put on its surface at a given distance.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

class ShapePart {
 public:
  explicit ShapePart(const Vec4& at) : position(at) {}
  virtual ~ShapePart() = default;

  // The outward direction at p.
  virtual Vec4* part_direction(Vec4* out, const Vec4& p) const = 0;
  // Reads *point as p, overwrites it with the surface point t out from the
  // part and writes the direction there into *direction.
  virtual void part_surface_point(Vec4* point, Vec4* direction, float t) const = 0;

  Vec4 position;  // w = 1
};

class PointPart : public ShapePart {
 public:
  explicit PointPart(const Vec4& at) : ShapePart(at) {}
  Vec4* part_direction(Vec4* out, const Vec4& p) const override;
  void part_surface_point(Vec4* point, Vec4* direction, float t) const override;
};

class LinePart : public ShapePart {
 public:
  // Through first towards second; points closer than the normalising
  // threshold leave a zero axis, and the line acts as a point.
  LinePart(const Vec4& first, const Vec4& second);
  Vec4* part_direction(Vec4* out, const Vec4& p) const override;
  void part_surface_point(Vec4* point, Vec4* direction, float t) const override;

  Vec4 axis;
};

class PlanePart : public ShapePart {
 public:
  // The normal is kept as given, not normalised.
  PlanePart(const Vec4& at, const Vec4& plane_normal) : ShapePart(at), normal(plane_normal) {}
  Vec4* part_direction(Vec4* out, const Vec4& p) const override;
  void part_surface_point(Vec4* point, Vec4* direction, float t) const override;

  Vec4 normal;
};

}  // namespace vantor
