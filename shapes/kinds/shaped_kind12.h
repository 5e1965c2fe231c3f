// Kind 12: a flat field in the plane z = 0, centred on the origin and facing
// +z, whose border is radial: the outer radius in each of the lobe
// directions (the first along +x), falling linearly with the angle by the
// lobe inset toward the middle between two of them. Its surface queries,
// random and start points are the flat disc's; its mesh covers the ring
// from the inner radius out to the outer one, its weights falling to 0 at
// the border.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind12 : public FlatShapedKind {
 public:
  // The kind values are the outer radius, the inner radius and the lobe
  // inset; the high half of the fourth value's word is the lobe count. A
  // count of 0 is refused (logged) and played with one lobe.
  ShapedKind12(const KindDefinition* definition, float spacing);
  ~ShapedKind12() override;

  int32_t get_kind() const override;
  // Keeps a circle inside the border at the centre's angle: on contact the
  // centre goes back to the border radius less the circle's (w 1) and the
  // wall normal points toward the origin. A centre on the axis takes +x as
  // its contact direction.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  Vec4* random_point(Vec4* out) override;
  // Six edges a lobe, counter-clockwise, each facing +z.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float outer_radius = 0.0f;
  float inner_radius = 0.0f;
  float mesh_spacing = 0.0f;
  float lobe_inset = 0.0f;
  float lobe_angle = 0.0f;  // the turn over the lobe count
  uint32_t lobe_count = 0;

  // The border's radius at the angle.
  float border_radius(float angle) const;
  // The angle's place between two lobe directions: 0 at a lobe, the side
  // factor halfway between.
  float lobe_fold(float angle) const;
};

inline constexpr int32_t kKind12Word = 12;

}  // namespace vantor
