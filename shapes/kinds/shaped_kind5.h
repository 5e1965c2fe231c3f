// Kind 5: a box centred on the origin with half extents a, b, c, its twelve
// edges and eight corners rounded with the edge radius r: the points at
// distance r from the inner box of half extents a - r, b - r, c - r. Every
// question about the surface goes through the one projection onto it,
// rounded_box_closest_point. The surface is closed: nothing is kept inside a
// border and no outline is appended.
#pragma once

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind5 : public ClosedShapedKind {
 public:
  // The kind values are a, b, c and r; the spacing is the factory's.
  ShapedKind5(const KindDefinition* definition, float spacing);
  // From the values themselves (no definition: def_scale stays 0).
  ShapedKind5(float half_x, float half_y, float half_z, float edge_radius, float spacing);
  ~ShapedKind5() override;

  int32_t get_kind() const override;
  // The normal of the projection; the hint is not used.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // The position onto the surface and the height along the normal there,
  // the direction tangent and unit, the velocity tangent with its length.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Three draws (scaling c, b, then a) give a point of the box volume,
  // which is projected onto the surface.
  Vec4* random_point(Vec4* out) override;
  // The box lattice over the half extents, each point projected.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // The solids' start table at the height c, projected.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float half_extent_x = 0.0f;
  float half_extent_y = 0.0f;
  float half_extent_z = 0.0f;
  float edge_radius = 0.0f;
  float mesh_spacing = 0.0f;
  // Written by the mesh build.
  int32_t lattice_count_x = 0;
  int32_t lattice_count_y = 0;
  int32_t lattice_count_z = 0;

 private:
  // The projection needs every half extent above the radius and the radius
  // above zero: values that break it are logged under the name and played
  // with a fitted radius (and a positive extent for one that is not).
  void fit_edge_radius(const char* name);
};

inline constexpr int32_t kKind5Word = 5;

// The surface point nearest (x, y, z) (w 1) and the outward unit normal
// there (w 0). A point inside the inner box goes to the rounded corner of
// its octant (a zero coordinate counting as negative).
void rounded_box_closest_point(Vec4* surface, const ShapedKind5* shape, float x, float y, float z, Vec4* normal);

}  // namespace vantor
