// What the rounded solids (the inflated pyramid of kind 8 and the inflated
// double pyramid of kind 18) share: a convex polyhedron inside the box of the
// three half extents, pushed outwards by the rounding, held as a region set.
// Every question about the surface goes to the part whose region holds the
// point (the caller's hint word names the part tried first); the surface is
// closed, so nothing is kept inside a border and no outline is appended. The
// mesh is the box lattice settled onto the surface. The kinds differ only in
// the parts their constructors build, their kind word and their lattice's
// coordinate factor.
#pragma once

#include "shapes/kind_base.h"
#include "shapes/records/region_set.h"

namespace vantor {

class RoundedSolidKind : public ClosedShapedKind {
 public:
  // The region set first, then the base teardown.
  ~RoundedSolidKind() override;

  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // The position onto the surface at the rounding (the height is not used),
  // the direction tangent and unit, the velocity tangent with its length.
  // A position no part holds goes onto the fallback sphere and leaves the
  // other two only normalised.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  // The settle's search answers the normal's too. True where a corner,
  // edge or face part left the position as it was.
  bool settle_with_normal(Vec4* position, Vec4* direction, Vec4* velocity, float height, int32_t* hint,
                          Vec4* normal) override;
  // Such a part's settle normal is the normal it wrote.
  bool settle_unmoved(Vec4* direction, Vec4* velocity, const Vec4* normal) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Three draws (z, then y, then x) give a point of the box, which is
  // settled onto the surface; a point inside the solid is settled from the
  // fallback sphere, so every answer lies on the surface.
  Vec4* random_point(Vec4* out) override;
  // The solids' start table held at the top of the box, settled onto the
  // surface.
  Vec4* default_point(Vec4* out, int32_t index) override;

  float base_half_x = 0.0f;
  float base_half_y = 0.0f;
  float apex_height = 0.0f;
  float mesh_spacing = 0.0f;
  RegionSet region_set;
  // Written by the mesh build.
  int32_t grid_count_x = 0;
  int32_t grid_count_y = 0;
  int32_t grid_count_z = 0;

 protected:
  // The base part: the half extents are the first three kind values, the
  // spacing the factory's; bounds are the half extents. The region set is the
  // derived constructor's.
  RoundedSolidKind(const KindDefinition* definition, float spacing);
  // The box lattice over the half extents with the coordinate factor, each
  // lattice point settled onto the surface with a fresh hint.
  void lattice_build(float scale, ShapePartRecord** records, ShapeLinkRecord** links, ShapeQuadRecord** cells,
                     int32_t* record_count, int32_t* link_count, int32_t* cell_count);
};

// The bodies of the rounded solids' operations (kinds 18 and 8 alike): the
// normal of the region that holds the point; the point onto the surface
// with the direction and velocity made tangent; a random point of the box
// settled onto the surface; the start table's point settled likewise.
Vec4* kind18_surface_normal_at(Vec4* out, const RoundedSolidKind* shape, const Vec4* point, int32_t* hint);
void kind18_place_on_surface(const RoundedSolidKind* shape, Vec4* position, Vec4* direction, Vec4* velocity,
                             const void* unused, int32_t* hint, float height);
Vec4* kind18_random_point(Vec4* out, const RoundedSolidKind* shape);
Vec4* kind18_default_point(Vec4* out, const RoundedSolidKind* shape, int32_t index);

// The unit normal of the plane through a line of direction `edge` that holds
// the direction `along`, on the side of `toward` (w 0).
Vec4 solid_plane_normal(const Vec4& edge, const Vec4& along, const Vec4& toward);
// unit(b - a) over four components (zero when too short).
Vec4 solid_unit_from(const Vec4& a, const Vec4& b);
// The larger of the three, taken pairwise (a tie or NaN goes to the later).
float solid_largest(float a, float b, float c);
// The centre of the triangle.
Vec4 solid_face_centre(const Vec4& apex, const Vec4& a, const Vec4& b);
// The face part of the triangle apex, a, b with its unit outward normal:
// the planes perpendicular to the face through apex-a, apex-b and a-b, each
// facing away from the triangle, then the face's own plane reversed.
FaceRegion* solid_triangle_face(const Vec4& apex, const Vec4& a, const Vec4& b, const Vec4& normal);
// The edge part from p to q: the two side planes through p with the given
// normals, then the end planes at p and at q, each facing away from the
// edge.
EdgeRegion* solid_edge(const Vec4& p, const Vec4& q, const Vec4& side0, const Vec4& side1);
// The side normal of an edge from p to q next to a face (its normal and
// centre): perpendicular to the face, facing into it.
Vec4 solid_edge_side(const Vec4& p, const Vec4& q, const Vec4& face_normal, const Vec4& face_centre);
// The corner part at the vertex behind every edge to the neighbours.
VertexRegion* solid_corner(const Vec4& at, const Vec4* neighbours, int32_t count);

}  // namespace vantor
