// The scene's sphere: not a play field, but a shape of the same family that
// the scene drawing makes for its decorative mesh. The mesh is an
// icosahedron whose triangles are split into four once or more, every new
// point pushed out onto the sphere. Its mesh points and links stay the
// object's own storage; the triangle array is the caller's.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "shapes/kind_base.h"

namespace vantor {

class ShapedKindIcosphere : public ClosedShapedKind {
 public:
  ShapedKindIcosphere(uint32_t levels, float radius);
  ~ShapedKindIcosphere() override;

  // The unit direction from the centre (w 0); the hint is not used.
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override;
  // The point at the height over the sphere along its ray from the centre,
  // the direction made tangent and unit, the velocity made tangent keeping
  // its length.
  void place_on_surface(Vec4* position, Vec4* direction, Vec4* velocity, const void* unused, int32_t* hint,
                        float height) override;
  float make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) override;
  // Uniform over the surface, from game_random (w 0).
  Vec4* random_point(Vec4* out) override;
  // Parts, links and triangles with their counts; the cell outputs are left
  // alone. A subdivision beyond the mesh limits writes no output.
  void build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord** triangles,
                  ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* triangle_count,
                  int32_t* cell_count, bool option) override;
  // One of nine fixed points of the sphere (w 0).
  Vec4* default_point(Vec4* out, int32_t index) override;

  // The key of the unordered pair {i, j}: the smaller index in the high word.
  using PairMap = std::map<uint64_t, uint32_t>;
  // Appends a part on the sphere in the direction of q; its index.
  uint32_t scene_add_surface_point(const Vec4& q);
  // The part at the middle of edge {i, j}, made on first request.
  uint32_t scene_edge_midpoint(uint32_t i, uint32_t j, PairMap* midpoints);
  // Appends the link from part i to part j unless {i, j} is linked already.
  void scene_link_once(uint32_t i, uint32_t j, PairMap* links);

  float sphere_radius = 0.0f;
  uint32_t subdivision_levels = 0;
  std::vector<ShapePartRecord> mesh_parts;
  std::vector<ShapeLinkRecord> mesh_links;
};

// The part count of a sphere of this many levels (10 * 4^levels + 2).
int64_t icosphere_part_count(uint32_t levels);

// The scene shape the render side's mesh build makes (its maker, registered
// at start-up): a sphere of the detail level's subdivisions and the size as
// its radius; null when it cannot be allocated.
ShapedKind* mesh_shape_construct(int32_t detail_level, float size);

}  // namespace vantor
