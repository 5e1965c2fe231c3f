// Kind 8: a rounded square pyramid, its rectangular base of half extents x
// and y at z = -half_extent_z and its apex at (0, 0, half_extent_z), pushed
// outwards by the definition's rounding. Eighteen parts in this order: the
// four side faces (-y, +y, -x, +x) and the base, the four lateral edges
// (down to the base corners at (-x, -y), (+x, -y), (-x, +y), (+x, +y)), the
// four base edges (on the -y, +y, -x and +x sides), the four base corners in
// the lateral edges' order and the apex.
#pragma once

#include "shapes/rounded_solid_kind.h"

namespace vantor {

class ShapedKind8 : public RoundedSolidKind {
 public:
  // The kind values are the half extents x, y, z and the rounding.
  ShapedKind8(const KindDefinition* definition, float spacing);

  int32_t get_kind() const override;
  // The box lattice with the face factor on every coordinate, as kind 18.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
};

inline constexpr int32_t kKind8Word = 8;
inline constexpr int32_t kKind8Parts = 18;

}  // namespace vantor
