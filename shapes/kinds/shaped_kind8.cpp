#include "shapes/kinds/shaped_kind8.h"

#include "shapes/constants.h"

namespace vantor {

namespace {

Vec4 neg(const Vec4& v) { return Vec4{-v.x, -v.y, -v.z, -v.w}; }

}  // namespace

ShapedKind8::ShapedKind8(const KindDefinition* definition, float spacing) : RoundedSolidKind(definition, spacing) {
  const ShapeTuning& t = shape_tuning();
  const float ex = base_half_x, ey = base_half_y, ez = apex_height;
  const float s = t.span_factor, u = t.default_normal_z;
  const float rounding = definition->kind_values[3];

  const Vec4 apex{0.0f, 0.0f, ez, 0.0f};
  // C1 to C4.
  const Vec4 c[4] = {{-ex, -ey, -ez, 0.0f}, {ex, -ey, -ez, 0.0f}, {-ex, ey, -ez, 0.0f}, {ex, ey, -ez, 0.0f}};
  const Vec4 base_centre{0.0f, 0.0f, -ez, 0.0f};
  // The side faces -y, +y, -x, +x: their normals, base corners and centres.
  const Vec4 raw[4] = {{0.0f, -s * ez, ey, 0.0f}, {0.0f, s * ez, ey, 0.0f}, {-s * ez, 0.0f, ex, 0.0f},
                       {s * ez, 0.0f, ex, 0.0f}};
  const int corner_a[4] = {0, 3, 2, 1};
  const int corner_b[4] = {1, 2, 0, 3};
  Vec4 n[4], centre[4];
  SurfaceRegion* parts[kKind8Parts];
  for (int f = 0; f < 4; ++f) {
    vec4_normalize_to(&n[f], &raw[f]);
    centre[f] = solid_face_centre(apex, c[corner_a[f]], c[corner_b[f]]);
    parts[f] = solid_triangle_face(apex, c[corner_a[f]], c[corner_b[f]], n[f]);
  }
  // The base's planes: the region is -ex <= x <= ex, -ey <= y <= ey and
  // z <= -ez (with the negative unit -1).
  const Vec4 base_planes[5][2] = {
      {{u, 0.0f, 0.0f, 0.0f}, {-ex, 0.0f, -ez, 0.0f}}, {{1.0f, 0.0f, 0.0f, 0.0f}, {ex, 0.0f, -ez, 0.0f}},
      {{0.0f, u, 0.0f, 0.0f}, {0.0f, -ey, -ez, 0.0f}}, {{0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, ey, -ez, 0.0f}},
      {{0.0f, 0.0f, 1.0f, 0.0f}, base_centre}};
  auto* base = new FaceRegion(5, base_centre, Vec4{0.0f, 0.0f, u, 0.0f});
  for (int i = 0; i < 5; ++i) region_plane_set(base, i, base_planes[i][0], base_planes[i][1]);
  parts[4] = base;

  // Lateral edges from the apex to C1 to C4, each between two side faces.
  const int lateral_faces[4][2] = {{2, 0}, {3, 0}, {2, 1}, {3, 1}};
  for (int e = 0; e < 4; ++e) {
    const int fa = lateral_faces[e][0], fb = lateral_faces[e][1];
    parts[5 + e] = solid_edge(apex, c[e], solid_edge_side(apex, c[e], n[fa], centre[fa]),
                              solid_edge_side(apex, c[e], n[fb], centre[fb]));
  }
  // Base edges C1-C2, C3-C4, C1-C3, C2-C4: between their side face and the
  // base, whose boundary plane there is reversed.
  const int base_edges[4][4] = {{0, 1, 0, 2}, {2, 3, 1, 3}, {0, 2, 2, 0}, {1, 3, 3, 1}};
  for (int e = 0; e < 4; ++e) {
    const Vec4& p = c[base_edges[e][0]];
    const Vec4& q = c[base_edges[e][1]];
    const int f = base_edges[e][2];
    parts[9 + e] = solid_edge(p, q, solid_edge_side(p, q, n[f], centre[f]), neg(base_planes[base_edges[e][3]][0]));
  }
  // Base corners, each behind its two base neighbours and the apex; the
  // apex behind the four base corners.
  const int neighbours[4][2] = {{1, 2}, {0, 3}, {3, 0}, {2, 1}};
  for (int k = 0; k < 4; ++k) {
    const Vec4 behind[3] = {c[neighbours[k][0]], c[neighbours[k][1]], apex};
    parts[13 + k] = solid_corner(c[k], behind, 3);
  }
  parts[17] = solid_corner(apex, c, 4);

  region_set_init(&region_set, rounding, t.bound_factor * (rounding + solid_largest(ex, ey, ez)), kKind8Parts);
  for (int i = 0; i < kKind8Parts; ++i) region_set_store(&region_set, i, parts[i]);
}

int32_t ShapedKind8::get_kind() const { return kKind8Word; }

void ShapedKind8::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  lattice_build(shape_tuning().face_factor, records, links, cells, record_count, link_count, cell_count);
}

}  // namespace vantor
