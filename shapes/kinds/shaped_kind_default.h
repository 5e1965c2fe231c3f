// The factory's default kind: a flat rectangle in the plane z = 0, centred
// on the origin, facing +z, with a grid mesh and its four edges.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKindDefault : public FlatShapedKind {
 public:
  // From a definition: half width and half height are its first two kind
  // values, the spacing is the factory's.
  ShapedKindDefault(const KindDefinition* definition, float spacing);
  // From the dimensions themselves (no definition: def_scale stays 0).
  ShapedKindDefault(float half_width, float half_height, float spacing);
  ~ShapedKindDefault() override;

  int32_t get_kind() const override;
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  Vec4* random_point(Vec4* out) override;
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  Vec4* default_point(Vec4* out, int32_t index) override;

  float half_width = 0.0f;
  float half_height = 0.0f;
  float grid_spacing = 0.0f;
};

// The default class's kind word.
inline constexpr int32_t kDefaultKindWord = 0;

}  // namespace vantor
