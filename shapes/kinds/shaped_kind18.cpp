/*
 * Builds a rounded double pyramid as a set of face, edge and corner regions, worked out from six
 * shared vertices and three index tables. The constructor does the shape work once: the base
 * constructor runs first, so the half sizes come from inherited fields, and the finished parts go
 * into the inherited region set. Meshing is passed to the inherited lattice builder.
 */
#include "shapes/kinds/shaped_kind18.h"

#include "shapes/constants.h"

namespace vantor {

namespace {

// The vertices by name.
enum Vertex { kTop, kBottom, kQ1, kQ2, kQ3, kQ4, kVertexCount };

struct Face {
  Vertex apex, a, b;
};
// The order is tied to the raw normals in the constructor and to the face numbers in the edge
// table. Face f + 4 is face f with the bottom apex in place of the top one.
constexpr Face kFaces[8] = {{kTop, kQ3, kQ4},    {kTop, kQ1, kQ2},    {kTop, kQ2, kQ3},    {kTop, kQ4, kQ1},
                            {kBottom, kQ3, kQ4}, {kBottom, kQ1, kQ2}, {kBottom, kQ2, kQ3}, {kBottom, kQ4, kQ1}};

struct Edge {
  Vertex start, end;
  int first_face, second_face;
};
constexpr Edge kEdges[12] = {{kQ3, kQ4, 0, 4},     {kQ2, kQ1, 1, 5},     {kQ3, kQ2, 2, 6},     {kQ4, kQ1, 3, 7},
                             {kBottom, kQ3, 6, 4}, {kBottom, kQ4, 7, 4}, {kBottom, kQ2, 6, 5}, {kBottom, kQ1, 7, 5},
                             {kTop, kQ3, 2, 0},    {kTop, kQ4, 3, 0},    {kTop, kQ2, 2, 1},    {kTop, kQ1, 3, 1}};

struct Corner {
  Vertex at, neighbours[4];
};
constexpr Corner kCorners[6] = {{kQ3, {kQ4, kQ2, kBottom, kTop}}, {kQ2, {kQ1, kQ3, kBottom, kTop}},
                                {kQ4, {kQ3, kQ1, kBottom, kTop}}, {kQ1, {kQ2, kQ4, kBottom, kTop}},
                                {kBottom, {kQ3, kQ2, kQ4, kQ1}},   {kTop, {kQ3, kQ2, kQ4, kQ1}}};

}  // namespace

ShapedKind18::ShapedKind18(const KindDefinition* definition, float spacing)
    : RoundedSolidKind(definition, spacing) {
  const float x = base_half_x, y = base_half_y, z = apex_height;
  const float rounding = definition->kind_values[3];
  Vec4 v[kVertexCount];
  v[kTop] = Vec4{0.0f, 0.0f, z, 0.0f};
  v[kBottom] = Vec4{0.0f, 0.0f, -z, 0.0f};
  v[kQ1] = Vec4{x, y, 0.0f, 0.0f};
  v[kQ2] = Vec4{-x, y, 0.0f, 0.0f};
  v[kQ3] = Vec4{-x, -y, 0.0f, 0.0f};
  v[kQ4] = Vec4{x, -y, 0.0f, 0.0f};
  // Outward face normals in face table order, not yet unit length. With y = 3 and z = 4 face 0 has
  // (0, -4, 3), normalised to (0, -0.8, 0.6), and both the top apex and Q3 lie 2.4 along it.
  const Vec4 raw[8] = {{0.0f, -z, y, 0.0f},  {0.0f, z, y, 0.0f},  {-z, 0.0f, x, 0.0f},  {z, 0.0f, x, 0.0f},
                       {0.0f, -z, -y, 0.0f}, {0.0f, z, -y, 0.0f}, {-z, 0.0f, -x, 0.0f}, {z, 0.0f, -x, 0.0f}};
  Vec4 n[8], centre[8];
  SurfaceRegion* parts[kKind18Parts];
  for (int f = 0; f < 8; ++f) {
    const Vec4 &p = v[kFaces[f].apex], &a = v[kFaces[f].a], &b = v[kFaces[f].b];
    vec4_normalize_to(&n[f], &raw[f]);
    centre[f] = solid_face_centre(p, a, b);
    parts[f] = solid_triangle_face(p, a, b, n[f]);
  }
  // Runs after the face loop because an edge takes one side from each of its two faces, using
  // their normals and centres.
  for (int e = 0; e < 12; ++e) {
    const Vec4 &p = v[kEdges[e].start], &q = v[kEdges[e].end];
    const int f1 = kEdges[e].first_face, f2 = kEdges[e].second_face;
    parts[8 + e] = solid_edge(p, q, solid_edge_side(p, q, n[f1], centre[f1]), solid_edge_side(p, q, n[f2], centre[f2]));
  }
  for (int k = 0; k < 6; ++k) {
    Vec4 behind[4];
    for (int q = 0; q < 4; ++q) behind[q] = v[kCorners[k].neighbours[q]];
    parts[20 + k] = solid_corner(v[kCorners[k].at], behind, 4);
  }

  const float bound = shape_tuning().bound_factor * (rounding + solid_largest(x, y, z));
  // The set is given its part count before the parts are stored, and slot i takes part i to keep
  // the numbering.
  region_set_init(&region_set, rounding, bound, kKind18Parts);
  for (int i = 0; i < kKind18Parts; ++i) region_set_store(&region_set, i, parts[i]);
}

int32_t ShapedKind18::get_kind() const { return kKind18Word; }

void ShapedKind18::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  lattice_build(shape_tuning().face_factor, records, links, cells, record_count, link_count, cell_count);
}

}  // namespace vantor
