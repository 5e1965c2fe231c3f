// Kind 11: a closed wall standing on a rounded rectangle in the x-z plane
// (x = +-half_width and z = +-half_depth, corners of the corner radius),
// spanning y from -half_height to +half_height, except that along the
// straight parts of each side the rims are notched: the usable height
// shrinks by the notch depth times the edge profile, a zigzag that is 0 at
// the ends of every profile segment and peaks inside it. Every query goes
// through kind11_boundary_point. Its border is the two rims; its mesh
// covers the four sides of the box, each point moved onto the wall.
#pragma once

#include "core/bases/shaped_kind.h"
#include "shapes/kind_base.h"

namespace vantor {

class ShapedKind11 : public ShapedKind {
 public:
  // The kind values are the half width, half height, half depth, corner
  // radius and notch depth; the high half of the sixth value's word is the
  // number of profile segments a straight side has.
  ShapedKind11(const KindDefinition* definition, float spacing);
  ~ShapedKind11() override;

  int32_t get_kind() const override;
  // The outward normal of the nearest wall point.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // Onto the nearest wall point, the height along its normal out.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Keeps the circle between the rims at its place along the wall (the
  // notches lowering them); a sloped rim's normal leans along the side.
  int32_t keep_disc_inside(Vec4* position, Vec4* wall_normal, int32_t* hint, float radius) override;
  // Three draws (z, then y, then x) give a point of the box, put on the
  // wall with the profile.
  Vec4* random_point(Vec4* out) override;
  // The two rims: two edges a profile segment on each straight side, then
  // eight a corner; 16 n + 64 edges in all.
  void append_edge_records(std::vector<ShapeEdgeRecord>& list) override;
  // A grid on the four sides of the box, shared edges made once.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // The solids' start table at z = half_depth, put on the wall.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float half_width = 0.0f;
  float half_height = 0.0f;
  float half_depth = 0.0f;
  float corner_radius = 0.0f;
  float mesh_spacing = 0.0f;
  float notch_depth = 0.0f;
  float edge_step_x = 0.0f;  // a profile segment's length along x
  float edge_step_z = 0.0f;  // and along z
  // Written by the mesh build.
  int32_t grid_count_x = 0;
  int32_t grid_count_y = 0;
  int32_t grid_count_z = 0;
  uint32_t edge_segments = 0;
};

inline constexpr int32_t kKind11Word = 11;

// The edge profile at (x, z): 0 on the corners and at every segment joint,
// rising to the side factor halfway along a segment. Folded tells whether
// the place lies in a segment's second half.
float kind11_edge_profile(const ShapedKind11* shape, float x, float z, bool* folded);
// The wall point nearest (x, y, z) (w 1) with its outward normal (w 0). A
// point inside the inner rectangle goes out to the corner arc of its
// quadrant (a zero coordinate counting as negative). With want_profile the
// profile there is written and y is kept between the notched rims;
// otherwise the profile output is 0.
Vec4* kind11_boundary_point(const ShapedKind11* shape, Vec4* out, float x, float y, float z, Vec4* normal,
                            bool want_profile, float* profile);
// The bodies of the kind's operations, each through kind11_boundary_point.
Vec4* kind11_surface_normal_at(Vec4* out, const ShapedKind11* shape, const Vec4* point, int32_t* hint);
void kind11_place_on_surface(const ShapedKind11* shape, Vec4* position, Vec4* direction, Vec4* velocity,
                             const void* unused, int32_t* hint, float height);
int32_t kind11_keep_disc_inside(const ShapedKind11* shape, Vec4* centre, Vec4* wall_normal, int32_t* hint,
                                float radius);
Vec4* kind11_random_point(Vec4* out, const ShapedKind11* shape);
Vec4* kind11_default_point(Vec4* out, const ShapedKind11* shape, int32_t index);
// The wall mesh; writes the three grid counts first.
void kind11_build_mesh(ShapedKind11* shape, ShapePartRecord** records, ShapeLinkRecord** links, ShapeQuadRecord** cells,
                       int32_t* record_count, int32_t* link_count, int32_t* cell_count);
// The point of grid cell (i, j, k) (the key from the kind's stored counts):
// when the map has none, the cursor's record gets the wall point (with the
// profile), its normal and its weight, enters the map, and the cursor one
// past it is answered; else the cursor as it was.
ShapePartRecord* kind11_mesh_add_point(const ShapedKind11* shape, const Vec4& position, int32_t i, int32_t j, int32_t k,
                                       U64Map* map, ShapePartRecord* cursor);

}  // namespace vantor
