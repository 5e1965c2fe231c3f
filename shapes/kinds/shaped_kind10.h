// Kind 10: the two hemispherical ends of a capsule about the z axis (the
// segment from z = -axis_half_length to +axis_half_length swept by a sphere
// of the radius). Positions go onto the whole capsule, but the field is the
// two domes beyond the rim planes z = +-axis_half_length: a body is kept off
// its dome's rim plane, and the mesh, the random and start points and the
// outline belong to the domes. Each dome's mesh is rings from the cap start
// angle to the rim, closed by a fan to a pole point and a flat fan to the
// dome's base centre.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

class ShapedKind10 : public ShapedKind {
 public:
  // The kind values are the radius, the cap start angle and the axis half
  // length.
  ShapedKind10(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind10(float radius, float cap_start_angle, float axis_half_length, float spacing);
  ~ShapedKind10() override;

  int32_t get_kind() const override;
  // From the nearest point of the axis segment; the zero vector on it.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // A circle that reaches past its dome's rim plane goes back to the radius
  // beyond it (a centre at z = 0 counts as the upper dome's).
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // Spread evenly over the two domes: the first draw gives the azimuth, the
  // second the cosine of the polar angle (its sign the dome).
  Vec4* random_point(Vec4* out) override;
  // Sixty-four edges on each rim circle, the upper rim's first.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // (0, R, 0) turned about x and then about z, moved onto its dome.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float radius = 0.0f;
  float cap_start_angle = 0.0f;
  float axis_half_length = 0.0f;
  float grid_spacing = 0.0f;
};

inline constexpr int32_t kKind10Word = 10;

}  // namespace vantor
