// Kind 16: a flat four-sided field in the plane z = 0 facing +z. Its upper
// edge (y = +half_height) has the upper half width and is centred at
// center_x + shear, its lower edge (y = -half_height) the lower half width
// centred at center_x - shear; the two other sides join their ends, so each
// horizontal cut's centre and half width change linearly with y.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind16 : public FlatShapedKind {
 public:
  // The kind values are the upper and lower half widths, the half height
  // and the shear; center_x and the bounds frame the two edges.
  ShapedKind16(const KindDefinition* definition, float spacing);
  ~ShapedKind16() override;

  int32_t get_kind() const override;
  // The slanted side on the position's side of the cut's centre (the left
  // one on the centre line), then the two edges, the body's height and w
  // kept; pushed by a side and an edge, the wall normal is their normalised
  // sum.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // The first draw gives y, the second the place across the cut there.
  Vec4* random_point(Vec4* out) override;
  // Upper edge, lower edge, left side, right side.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  // Rows across each cut, the grid lines ending on the slanted sides.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // The flat start table; any other index gives the origin with w 1.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float upper_half_width = 0.0f;
  float lower_half_width = 0.0f;
  float half_height = 0.0f;
  float shear = 0.0f;
  float grid_spacing = 0.0f;
  float center_x = 0.0f;

  // The cut at height y: its centre and its half width.
  float cut_centre(float y) const;
  float cut_half_width(float y) const;
};

inline constexpr int32_t kKind16Word = 16;

}  // namespace vantor
