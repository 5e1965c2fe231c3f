// Kind 18: a rounded double pyramid, the base corners (+-x, +-y, 0) and the
// apexes (0, 0, +-z), pushed outwards by the definition's rounding.
// Twenty-six parts: the eight faces (0-7), the twelve edges (8-19) and the
// six vertices (20-25).
#pragma once

#include "shapes/rounded_solid_kind.h"

namespace vantor {

class ShapedKind18 : public RoundedSolidKind {
 public:
  // The kind values are X, Y, Z and the rounding.
  ShapedKind18(const KindDefinition* definition, float spacing);

  int32_t get_kind() const override;
  // The box lattice with the face factor on every coordinate.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
};

inline constexpr int32_t kKind18Word = 18;
inline constexpr int32_t kKind18Parts = 26;

}  // namespace vantor
