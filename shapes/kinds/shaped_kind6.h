// Kind 6: a capsule about the z axis: a tube from z = -half_length to
// +half_length closed at each end by a hemisphere of the radius about
// (0, 0, +-half_length). Along the middle of the tube, for |z| below the
// waist half width, its radius blends toward the waist radius by a cosine
// of the distance from z = 0 (the waist profile). It has no border. Its
// mesh is the tube's rows, each cap's rings and a fan round each pole.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind6 : public ClosedShapedKind {
 public:
  // The kind values are the radius, the half length, the caps' start angle
  // and the waist radius; the waist half width is the smaller of the half
  // length and the fifth value; the first byte of the sixth value's word
  // (non-zero) makes the tube's normal radial. A waist half width that is
  // not a positive number is refused (logged): the field then has no waist.
  ShapedKind6(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind6(float radius, float half_length, float cap_start_angle, float waist_radius, float waist_limit,
              uint8_t radial_normals, float spacing);
  ~ShapedKind6() override;

  int32_t get_kind() const override;
  // Beyond an end the direction from the cap's centre; on the tube the
  // radial direction or the waist profile's normal.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // The first draw picks the tube or the caps by the areas of a plain
  // cylinder and a sphere of the radius; two more place the point there.
  Vec4* random_point(Vec4* out) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // Three heights times three turns about the axis, each place settled
  // onto the tube (so onto the waist there).
  Vec4* default_point(Vec4* out, int32_t index) override;

  float radius = 0.0f;
  float half_length = 0.0f;
  float cap_start_angle = 0.0f;
  float waist_radius = 0.0f;
  float waist_half_width = 0.0f;
  uint8_t radial_normals = 0;
  float grid_spacing = 0.0f;
  // Cleared for a refused waist half width: the profile is the radius
  // beyond the waist everywhere.
  bool waist = true;

  // The tube's radius at z.
  float profile_radius(float z) const;

 private:
  void frame(const char* name, float waist_limit);
};

inline constexpr int32_t kKind6Word = 6;

}  // namespace vantor
