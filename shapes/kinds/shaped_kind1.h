// Kind 1: the side wall of a cylinder of radius R about the z axis, from
// z = -L to z = +L. Bodies move on its outer side, or on its inner side when
// the definition says so (the normal then points toward the axis); the two
// end circles are the field's border. Its mesh is a ring of points per row
// along z, each ring closing on itself, optionally with two end rings of
// their own that face along the axis.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

class ShapedKind1 : public ShapedKind {
 public:
  // The kind values are R and L; the first byte of the third value's word
  // (non-zero) puts the play surface inside. The spacing is the factory's.
  ShapedKind1(const KindDefinition* definition, float spacing);
  // From the values themselves: outside, no definition (def_scale stays 0).
  ShapedKind1(float radius, float half_length, float spacing);
  ~ShapedKind1() override;

  int32_t get_kind() const override;
  // The direction away from the axis (toward it inside, all four parts
  // negated); a point on the axis gives the zero vector.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Onto the wall at the height (R + height from the axis outside, R -
  // height inside) along the normal taken once at the position given; z and
  // w stay.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Keeps the circle between the end circles (only z is limited); touching
  // an end exactly is no contact.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // The first draw gives the angle, the second the height.
  Vec4* random_point(Vec4* out) override;
  // The two end circles, 64 edges each, interleaved lower and upper; the
  // upper circle runs the other way round.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  // With the option, the two end rings too.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // Three heights (0, A, B) on three lines of the wall (angle 0 and the two
  // start angles), on the wall's radius whichever side is played.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float radius = 0.0f;
  float half_length = 0.0f;
  float mesh_spacing = 0.0f;
  uint8_t inside = 0;
};

inline constexpr int32_t kKind1Word = 1;

}  // namespace vantor
