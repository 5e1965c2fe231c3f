// Kind 2: the sphere of the sphere radius about the origin, its polar axis
// along z. Bodies move on its outside; it has no border. Its mesh covers it
// in rows of constant polar angle from the cap angle off the +z pole to as
// far off the -z pole, each pole cap closed by a fan round a pole point.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind2 : public ClosedShapedKind {
 public:
  // The kind values are the sphere radius and the cap angle.
  ShapedKind2(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind2(float sphere_radius, float cap_angle, float spacing);
  ~ShapedKind2() override;

  int32_t get_kind() const override;
  // The direction from the centre; the centre itself gives its own copy.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Out along the ray from the centre to the radius plus the height.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Spread evenly over the sphere: the first draw gives the longitude, the
  // second the cosine of the polar angle.
  Vec4* random_point(Vec4* out) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // (0, R, 0) turned about x and then about z by the start angles.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float sphere_radius = 0.0f;
  float cap_angle = 0.0f;
  float grid_spacing = 0.0f;
};

inline constexpr int32_t kKind2Word = 2;

}  // namespace vantor
