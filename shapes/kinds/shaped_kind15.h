// Kind 15: the outer surface of a cap of a sphere whose centre lies on the
// z axis, given by its rim (a circle of the rim radius about the axis, at
// the rim height factor times the cap height) and its apex on the axis at
// half the cap height. Normals point from the sphere's centre; a body stays
// inside through a limit on its polar angle. Its mesh is rings of equal
// polar angle from the top ring (at the top radius) down to the rim, closed
// at the top by a fan round one apex point.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

class ShapedKind15 : public ShapedKind {
 public:
  // The kind values are the rim radius, the cap height and the top radius.
  // A cap height that is not a positive number is refused (logged) and
  // played at the dimension floor.
  ShapedKind15(const KindDefinition* definition, float spacing);
  ~ShapedKind15() override;

  int32_t get_kind() const override;
  // The unit direction from the sphere's centre (w not read); the zero
  // vector at the centre itself.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  // Tangent and unit, a vector too short to normalise becoming zero.
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // A centre beyond the largest polar angle that keeps the circle inside
  // the rim goes back onto the sphere at that angle, in its own half-plane;
  // the wall normal is the tangent there along the meridian toward the
  // apex. A centre at the sphere's centre or on the axis is never moved.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // Uniform in azimuth and in polar angle (the points crowd toward the
  // apex).
  Vec4* random_point(Vec4* out) override;
  // Sixty-four edges on the rim circle, counter-clockwise seen from +z, each
  // normal the horizontal outward direction of its midpoint.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // Nine points of the cap by polar angle and azimuth; 0, 1, 2 and any
  // index outside 1 to 8 give the apex.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float rim_radius = 0.0f;       // g
  float cap_height = 0.0f;       // h
  float top_radius = 0.0f;       // b
  float mesh_spacing = 0.0f;
  float sphere_radius = 0.0f;    // R
  float sphere_centre_z = 0.0f;  // c

  // The polar angles of the rim and of the mesh's top ring.
  float rim_angle() const;
  float top_angle() const;
};

inline constexpr int32_t kKind15Word = 15;

}  // namespace vantor
