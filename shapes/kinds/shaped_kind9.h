// Kind 9: a flat disc of the outer radius in the plane z = 0, centred on the
// origin and facing +z. Its surface queries are the flat kinds'; its own are
// the circular boundary, random points spread evenly over the disc, the
// 64-edge outline and a mesh of rings from the inner radius out to the
// outer one, joined to a centre point by a fan of cells.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind9 : public FlatShapedKind {
 public:
  // The kind values are the outer and the inner radius.
  ShapedKind9(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind9(float outer_radius, float inner_radius, float spacing);
  ~ShapedKind9() override;

  int32_t get_kind() const override;
  // Keeps a circle inside the disc: on contact the centre goes back to the
  // outer radius less the circle's, and the wall normal points towards the
  // disc's centre (x, y; its z 0 and w kept). A centre on the axis takes +x
  // as its contact direction. No contact writes nothing.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // The first draw gives the radius (its square root, so the points spread
  // evenly), the second the angle.
  Vec4* random_point(Vec4* out) override;
  // Sixty-four edges round the outer circle, clockwise, each facing +z.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float outer_radius = 0.0f;
  float inner_radius = 0.0f;
  float mesh_spacing = 0.0f;
};

inline constexpr int32_t kKind9Word = 9;

}  // namespace vantor
