/*
 * Settles bodies, draws random places and builds the mesh for a rounded box by handing a trial
 * point to rounded_box_closest_point and using the surface point, the normal or both. The
 * constructors run fit_edge_radius first, because the projection relies on each half extent being
 * larger than a positive edge radius. After that the extents and the radius are only read here,
 * and the mesh build hands out just the three lattice counts to be written.
 */
#include "shapes/kinds/shaped_kind5.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "shapes/constants.h"
#include "shapes/kind_base.h"

namespace vantor {

namespace sk = shape_constants;

ShapedKind5::ShapedKind5(const KindDefinition* definition, float spacing)
    : half_extent_x(definition->kind_values[0]),
      half_extent_y(definition->kind_values[1]),
      half_extent_z(definition->kind_values[2]),
      edge_radius(definition->kind_values[3]),
      mesh_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  fit_edge_radius(definition->name ? definition->name : sk::kDefaultNameText);
}

ShapedKind5::ShapedKind5(float hx, float hy, float hz, float r, float spacing)
    : half_extent_x(hx), half_extent_y(hy), half_extent_z(hz), edge_radius(r), mesh_spacing(spacing) {
  fit_edge_radius(sk::kDefaultNameText);
}

ShapedKind5::~ShapedKind5() { kind_base_destroy(this); }

void ShapedKind5::fit_edge_radius(const char* name) {
  float* e[3] = {&half_extent_x, &half_extent_y, &half_extent_z};
  const float r = edge_radius;
  bool fits = std::isfinite(r) && r > 0.0f;
  // Strictly above r, so that each inner half extent stays greater than zero; a NaN fails the test
  // too.
  for (float* v : e) fits = fits && std::isfinite(*v) && *v > r;
  if (!fits) {
    // The refused values are copied before the repair, so the log can show them beside the fitted
    // ones.
    const float was[3] = {half_extent_x, half_extent_y, half_extent_z};
    for (float* v : e)
      if (!(std::isfinite(*v) && *v > 0.0f)) *v = sk::kFallbackHalfExtent;
    // Taken after the bad extents are replaced, so a NaN or negative extent cannot set the radius
    // range.
    const float least = std::fmin(half_extent_x, std::fmin(half_extent_y, half_extent_z));
    const float low = least * sk::kEdgeRadiusLeast, high = least * sk::kEdgeRadiusMost;
    // The negated test sends a NaN to low along with a radius that is too small; positive infinity
    // takes high.
    edge_radius = !(r > low) ? low : (r > high ? high : r);
    spdlog::warn(sk::kMsgEdgeRadiusRefused, name, r, was[0], was[1], was[2], half_extent_x, half_extent_y,
                 half_extent_z, edge_radius);
  }
  // Set after the fit, so a replaced extent is the one that counts. Rounding only cuts inside the
  // extents, so no margin is added.
  bounds = Vec4{half_extent_x, half_extent_y, half_extent_z, 0.0f};
}

void rounded_box_closest_point(Vec4* surface, const ShapedKind5* k, float x, float y, float z, Vec4* normal) {
  const float u = shape_tuning().default_normal_z;
  const float e[3] = {k->half_extent_x, k->half_extent_y, k->half_extent_z};
  const float r = k->edge_radius;
  const float inner[3] = {e[0] - r, e[1] - r, e[2] - r};
  float p[3] = {x, y, z};
  // Per axis a: bit 2a beyond the plus side of the inner box, bit 2a + 1
  // beyond its minus side.
  auto region = [&] {
    int code = 0;
    for (int a = 0; a < 3; ++a) {
      // A point beyond the plus side in x and the minus side in z gives 1 + 32 = 33.
      if (p[a] > inner[a]) code |= 1 << (2 * a);
      else if (p[a] < -inner[a]) code |= 2 << (2 * a);
    }
    return code;
  };
  int code = region();
  if (code == 0) {
    // Out to the corner of the octant, at least one half extent away.
    for (int a = 0; a < 3; ++a) {
      // With half extents of 4, the point (2, 0.5, 0.5) becomes (8, 4, 4): a small coordinate is
      // first raised to a whole unit, so that each product reaches at least its extent.
      if (std::fabs(p[a]) < 1.0f) p[a] = p[a] > 0.0f ? 1.0f : u;
      p[a] = p[a] * e[a];
    }
    // The point has moved, so its old code of 0 no longer holds.
    code = region();
  }
  int axes = 0, face_axis = -1;
  bool both_sides = false;
  for (int a = 0; a < 3; ++a) {
    const int bits = (code >> (2 * a)) & 3;
    both_sides = both_sides || bits == 3;
    if (bits != 0) {
      ++axes;
      face_axis = a;
    }
  }
  // Still inside (a radius of 0), or both sides of one axis at once.
  if (axes == 0 || both_sides) {
    *surface = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    *normal = Vec4{};
    return;
  }
  auto plus = [&](int a) { return ((code >> (2 * a)) & 1) != 0; };
  // Beyond one side only, the nearest point is on a flat face: that coordinate moves to the face
  // and the other two stay.
  if (axes == 1) {
    float n[3] = {0.0f, 0.0f, 0.0f};
    n[face_axis] = plus(face_axis) ? 1.0f : u;
    p[face_axis] = plus(face_axis) ? e[face_axis] : -e[face_axis];
    *normal = Vec4{n[0], n[1], n[2], 0.0f};
    *surface = Vec4{p[0], p[1], p[2], 1.0f};
    return;
  }
  // An edge or a corner: round the nearest point of the inner box.
  float q[3];
  for (int a = 0; a < 3; ++a) {
    const int bits = (code >> (2 * a)) & 3;
    // With half extents 4 and radius 1, the point (6, 7, 0) has q = (3, 3, 0) and d = (3, 4, 0),
    // so the normal is (0.6, 0.8, 0) and the surface point (3.6, 3.8, 0).
    q[a] = bits == 0 ? p[a] : (plus(a) ? inner[a] : -inner[a]);
  }
  const Vec4 d{p[0] - q[0], p[1] - q[1], p[2] - q[2], 0.0f};
  Vec4 n;
  vec4_normalize_to(&n, &d);
  *normal = n;
  *surface = Vec4{q[0] + r * n.x, q[1] + r * n.y, q[2] + r * n.z, 1.0f};
}

int32_t ShapedKind5::get_kind() const { return kKind5Word; }

Vec4* ShapedKind5::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = Vec4{};
  Vec4 scratch;
  rounded_box_closest_point(&scratch, this, p->x, p->y, p->z, out);
  return out;
}

void ShapedKind5::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  Vec4 s, n;
  rounded_box_closest_point(&s, this, p->x, p->y, p->z, &n);
  *p = Vec4{s.x + n.x * height, s.y + n.y * height, s.z + n.z * height, s.w + n.w * height};
  // The qualified name is needed: inside the class the member make_tangent hides the free
  // function.
  vantor::make_tangent(&n, d);
  turn_into_tangent_plane(&n, v);
}

float ShapedKind5::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

Vec4* ShapedKind5::random_point(Vec4* out) {
  const Vec4 p = random_box_point(half_extent_x, half_extent_y, half_extent_z);
  Vec4 n;
  // A draw that falls within the inner box is pushed out on all three axes and so ends on a
  // rounded corner.
  rounded_box_closest_point(out, this, p.x, p.y, p.z, &n);
  return out;
}

void ShapedKind5::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  BoxLattice b;
  b.shape = this;
  b.kind = kKind5Word;
  b.extent[0] = half_extent_x;
  b.extent[1] = half_extent_y;
  b.extent[2] = half_extent_z;
  b.spacing = mesh_spacing;
  b.span = shape_tuning().span_factor;
  b.scale = 1.0f;
  // The counts go in as pointers, so the lattice build can fill this object's fields.
  b.counts[0] = &lattice_count_x;
  b.counts[1] = &lattice_count_y;
  b.counts[2] = &lattice_count_z;
  // Captures nothing and gets the shape as an argument; the cast holds because b.shape was set to
  // this object.
  b.place = [](const ShapedKind* shape, ShapePartRecord* r, const Vec4& p) {
    rounded_box_closest_point(&r->position, static_cast<const ShapedKind5*>(shape), p.x, p.y, p.z, &r->normal);
  };
  box_lattice_build(b, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind5::default_point(Vec4* out, int32_t index) {
  const Vec4 at = start_table_place(index, kSolidStartTable);
  Vec4 n;
  // The height half_extent_z is already beyond the inner box, so the projection never takes its
  // inside case here.
  rounded_box_closest_point(out, this, at.x, at.y, half_extent_z, &n);
  return out;
}

}  // namespace vantor
