// Kind 13: a flat rectangle in the plane z = 0, centred on the origin and
// facing +z, with two equal rectangular cut-outs (the blocks bodies move
// around) centred at (+D, 0) and (-D, 0). Its mesh has holes where the
// cut-outs are and is held still along the border and the cut-outs.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind13 : public FlatShapedKind {
 public:
  // The first five kind values are W, H, a, b and D in that order; the
  // spacing is the factory's.
  ShapedKind13(const KindDefinition* definition, float spacing);
  ~ShapedKind13() override;

  int32_t get_kind() const override;
  // Inside the rectangle first; only a circle clear of every wall is then
  // pushed out of the block at +D, and failing that out of the one at -D.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // A point of the whole rectangle, the cut-outs included.
  Vec4* random_point(Vec4* out) override;
  // Twelve edges: the rectangle clockwise, then each cut-out counter-
  // clockwise, so the free space always lies on the same side.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float half_width = 0.0f;          // W
  float half_height = 0.0f;         // H
  float cutout_half_width = 0.0f;   // a
  float cutout_half_height = 0.0f;  // b
  float cutout_offset = 0.0f;       // D: the cut-outs' centres lie at x = -D and x = +D
  float mesh_spacing = 0.0f;
};

inline constexpr int32_t kKind13Word = 13;

// The max-norm distance of the point's x and y from the nearer cut-out: 0 on
// or inside one.
float kind13_cutout_distance(const ShapedKind13* shape, const Vec4* point);
// 1 when the point lies strictly inside the cut-out on the side (+1 for the
// one at +D, -1 for the one at -D), else 0.
int32_t kind13_point_in_block(const ShapedKind13* shape, const Vec4* point, float side);
// Pushes a circle out of the one cut-out on the side: 1 on contact, with the
// position moved and the normal written; 0 writes nothing.
int32_t kind13_block_push_out(const ShapedKind13* shape, Vec4* position, Vec4* normal, float radius, float side);

}  // namespace vantor
