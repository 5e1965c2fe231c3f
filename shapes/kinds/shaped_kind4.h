// Kind 4: a rectangular strip along the x axis (x from -half_length to
// +half_length, the across parameter from -half_width to +half_width) whose
// cross-section turns about the x axis in proportion to x, twisted like a
// ribbon: the point of parameters (x, y) is (x, y cos t, y sin t) with
// t = twist_rate x. Its border is the strip's two ends and two sides.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

class ShapedKind4 : public ShapedKind {
 public:
  // The kind values are the half length, the half width and the total
  // twist (spread over the strip's length). A half length that is not a
  // positive number is refused (logged) and played at the dimension floor.
  ShapedKind4(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind4(float half_length, float half_width, float twist, float spacing);
  ~ShapedKind4() override;

  int32_t get_kind() const override;
  // (0, -sin t, cos t) at the point's x.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Onto the strip's surface at its x, the height along the normal.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // The ends limit x; the sides limit the across parameter; pushed by an end
  // and a side, the wall normal is their normalised sum.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // The first draw gives the across parameter, the second x.
  Vec4* random_point(Vec4* out) override;
  // Sixty-four steps along each end and side: 256 edges.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // The solids' start table as parameters (x, across).
  Vec4* default_point(Vec4* out, int32_t index) override;

  float half_length = 0.0f;
  float half_width = 0.0f;
  float twist_rate = 0.0f;  // turn of the cross-section per unit of x
  float grid_spacing = 0.0f;

  // The strip's point of parameters (x, y), w 1.
  Vec4* strip_point(Vec4* out, float x, float y) const;

 private:
  void frame(float twist);
};

inline constexpr int32_t kKind4Word = 4;

}  // namespace vantor
