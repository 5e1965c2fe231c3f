// Kind 7: a band of the half width whose centre line is the circle of the
// ring radius in the plane z = 0. At the angle a round the circle its
// cross-section runs across the circle point along the +z axis turned
// about the circle's tangent by an angle that grows with a and the twist
// count; an odd count joins the band's first rim to its last. The two rims
// are the field's border.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

class ShapedKind7 : public ShapedKind {
 public:
  // The kind values are the ring radius and the half width; the third
  // value's word is the twist count.
  ShapedKind7(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind7(float ring_radius, float half_width, int32_t twist_count, float spacing);
  ~ShapedKind7() override;

  int32_t get_kind() const override;
  // The band normal at the point's angle, turned toward the point (a point
  // on the band gets the negated one).
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Keeps the circle between the two rims across the band.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // The first draw gives the offset across the band, the second the angle.
  Vec4* random_point(Vec4* out) override;
  // Sixty-four edges on each rim, the two rims taken in turn.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float ring_radius = 0.0f;
  float half_width = 0.0f;
  float grid_spacing = 0.0f;
  int32_t twist_count = 0;

  // The band point at the angle round the ring and the offset across it.
  Vec4* band_point(Vec4* out, float angle, float offset) const;
  // The band normal at the point's angle, not turned toward the point.
  Vec4* band_normal(Vec4* out, const Vec4* point) const;
};

inline constexpr int32_t kKind7Word = 7;

}  // namespace vantor
