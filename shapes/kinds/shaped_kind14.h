// Kind 14: a closed disc about the z axis. Its two faces stand off the plane
// z = 0 by the profile height, from the centre height D on the axis to the
// rim radius C at the disc radius A, mirror images of each other; a rim of
// half-circle cross-section (radius C about the circle of radius A) joins
// them. The surface is closed: nothing is kept inside a border and no
// outline is appended.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind14 : public ClosedShapedKind {
 public:
  // The kind values are A, the mesh's inner ring radius B, C and D. A disc
  // radius that is not a positive number is refused (logged) and played at
  // the dimension floor.
  ShapedKind14(const KindDefinition* definition, float spacing);
  ~ShapedKind14() override;

  int32_t get_kind() const override;
  // Beyond the disc radius the direction from the rim circle; on a face the
  // profile normal of the face on the point's side (z > 0 the upper one).
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // A rim point goes out from the rim circle to the rim radius plus the
  // height; a face point keeps x, y and w and takes the profile height plus
  // the height on its side (z = 0 counts as the lower face).
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Three draws: the distance (spread evenly over the disc of A + C), the
  // angle and the side (for a rim point its place round the rim's half
  // circle).
  Vec4* random_point(Vec4* out) override;
  // Both faces as rings of spokes from the inner ring out to the disc
  // radius, the rim as rows of its half circle, a fan round each centre.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // Nine start places above the disc (the start offsets along the axes and
  // the diagonals), each settled onto the surface where it stands.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float disc_radius = 0.0f;        // A
  float inner_radius = 0.0f;  // B
  float rim_radius = 0.0f;         // C
  float centre_height = 0.0f;      // D
  float mesh_spacing = 0.0f;
  // The largest tilt of a face normal: the angle between +x and (A, 0, C -
  // D), negative when the centre stands higher than the rim (the face then
  // falls away from the axis).
  float slope_angle = 0.0f;
};

inline constexpr int32_t kKind14Word = 14;

// The face height at radial distance x: D on the axis, C at the disc radius
// and beyond, a raised-cosine blend between.
float kind14_profile_height(const ShapedKind14* shape, float x);
// The unit normal of the face on the side (side > 0 the upper one) at the
// point (its z not read) and radial distance, w 0.
Vec4* kind14_profile_normal(Vec4* out, const ShapedKind14* shape, const Vec4* point, float side, float distance);

}  // namespace vantor
