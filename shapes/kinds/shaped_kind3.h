// Kind 3: a torus about the z axis, a tube of the minor radius swept along
// the circle of the major radius in the plane z = 0. Bodies move on the
// outside of the tube; it has no border. Its mesh is a grid of tube angles
// and ring angles, closed both ways.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind3 : public ClosedShapedKind {
 public:
  // The kind values are the major and the minor radius.
  ShapedKind3(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind3(float major_radius, float minor_radius, float spacing);
  ~ShapedKind3() override;

  int32_t get_kind() const override;
  // From the nearest point of the centre circle (found from x and y alone)
  // to the point, w 0; +x where that has no direction.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Out from the centre circle to the minor radius plus the height; a
  // direction along the normal becomes +z.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // The first draw gives the ring angle, the second the tube angle.
  Vec4* random_point(Vec4* out) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float major_radius = 0.0f;
  float minor_radius = 0.0f;
  float grid_spacing = 0.0f;

  // The torus point of the tube angle and the ring angle (w 1).
  Vec4* torus_point(Vec4* out, float tube_angle, float ring_angle) const;
};

inline constexpr int32_t kKind3Word = 3;

}  // namespace vantor
