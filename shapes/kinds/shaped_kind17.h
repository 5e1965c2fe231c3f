// Kind 17: a flat regular polygon in the plane z = 0, centred on the origin
// and facing +z, its corners on the outer radius (corner 0 at the angle
// offset). Its surface queries are the flat kinds'; its own are the
// polygon's border, random points, its sides as edges and a mesh of rings
// from the inner radius out to the sides, joined to a centre point by a fan.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind17 : public FlatShapedKind {
 public:
  // The first kind value's word is the side count, then the outer and the
  // inner radius and the angle offset (scaled as the definitions' angles
  // are). A side count outside 1 to kPolygonSidesMost is refused (logged)
  // and played at the nearer of the two.
  ShapedKind17(const KindDefinition* definition, float spacing);
  ~ShapedKind17() override;

  int32_t get_kind() const override;
  // Each side in turn, on the position as the sides before moved it, puts
  // a circle reaching past it back at the radius inside (its height and w
  // kept); the wall normal is the normalised sum of the sides' inward
  // normals.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  Vec4* random_point(Vec4* out) override;
  // One edge a side, from each corner back to the one before, facing +z.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  int32_t segments = 0;
  float outer_radius = 0.0f;
  float inner_radius = 0.0f;
  float angle_offset = 0.0f;
  float grid_spacing = 0.0f;

  // Corner k (0 to segments, the last from its own angle), z 0, w 1.
  Vec4 corner(int32_t k) const;
};

inline constexpr int32_t kKind17Word = 17;

// The point of the line through a and b nearest p: a + t (b - a), t not
// limited to the segment, over all four components.
Vec4* line_nearest_point(Vec4* out, const Vec4* a, const Vec4* b, const Vec4* p);

}  // namespace vantor
