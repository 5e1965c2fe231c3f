/*
 * Answers surface queries for solids held as a region set and builds the parts such a set is made
 * of. Most virtual methods hand over to a region_set_ call or to a kind18_ function that takes the
 * shape as an argument. Placing a point runs in two steps: the region set moves the position and
 * writes the normal there, then the direction and velocity are made tangent to that normal. Random
 * points, start points and lattice points go through the same region_set_surface_point call. The
 * solid_ helpers compute the planes that separate neighbouring face, edge and corner regions.
 */
#include "shapes/rounded_solid_kind.h"

#include "platform/maths/vec4_ops.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/settle_tangents.h"

namespace vantor {

RoundedSolidKind::RoundedSolidKind(const KindDefinition* definition, float spacing)
    : base_half_x(definition->kind_values[0]),
      base_half_y(definition->kind_values[1]),
      apex_height(definition->kind_values[2]),
      mesh_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{base_half_x, base_half_y, apex_height, 0.0f};
}

RoundedSolidKind::~RoundedSolidKind() {
  region_set_destroy(&region_set);
  kind_base_destroy(this);
}

Vec4* kind18_surface_normal_at(Vec4* out, const RoundedSolidKind* shape, const Vec4* point, int32_t* hint) {
  return region_set_normal_at(out, &shape->region_set, point, hint);
}

void kind18_place_on_surface(const RoundedSolidKind* shape, Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint,
                             float) {
  Vec4 n{};
  region_set_surface_point(&shape->region_set, p, &n, hint);
  if (d == v) settle_tangents(&n, d, v);
  else settle_tangents_apart(&n, d, v);
}

Vec4* RoundedSolidKind::surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) {
  return kind18_surface_normal_at(out, this, point, hint);
}

void RoundedSolidKind::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void* unused, int32_t* hint, float height) {
  kind18_place_on_surface(this, p, d, v, unused, hint, height);
}

bool RoundedSolidKind::settle_with_normal(Vec4* p, Vec4* d, Vec4* v, float, int32_t* hint, Vec4* normal) {
  return region_set_settle_tangents(&region_set, p, d, v, hint, normal);
}

namespace {

// settle_tangents_apart in AVX's encoding: none of the register copies
// before each step.
[[gnu::target("avx2"), gnu::noinline]] bool tangents_apart_vex(const Vec4* normal, Vec4* d, Vec4* v) {
  settle_tangents_apart<true>(normal, d, v);
  return true;
}

}  // namespace

bool RoundedSolidKind::settle_unmoved(Vec4* d, Vec4* v, const Vec4* normal) {
  // The joint version loads all three vectors before it stores anything, so it is used only for a
  // direction stored apart from the velocity and the normal. Of the region set just the CPU flag
  // is read here; no part is searched.
  if (d == v || d == normal) settle_tangents(normal, d, v);
  else if (region_set.avx2_paths)
    return tangents_apart_vex(normal, d, v);
  else settle_tangents_apart(normal, d, v);
  return true;
}

float RoundedSolidKind::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  Vec4 n;
  region_set_normal_at(&n, &region_set, point, hint);
  // Qualified because the plain name would find this method and hide the free function.
  return vantor::make_tangent(&n, vector);
}

Vec4* kind18_random_point(Vec4* out, const RoundedSolidKind* shape) {
  const RegionSet& region_set = shape->region_set;
  Vec4 p = random_box_point(shape->base_half_x, shape->base_half_y, shape->apex_height);
  Vec4 n{};
  // The hint is also the result: still negative after the call means that no part took the point.
  int32_t hint = -1;
  region_set_surface_point(&region_set, &p, &n, &hint);
  if (hint < 0) {
    // Inside the solid. The fallback kept the point's direction but, w
    // taking part, not the sphere's radius: out along x, y, z onto the
    // sphere, which lies outside the solid, and settled from there.
    Vec4 u{p.x, p.y, p.z, 0.0f};
    // A point at the centre has no direction to push along, so the x axis is taken.
    if (vec4_normalize_eps(&u) == 0.0f) u = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    const float r = region_set.bound_radius;
    p = Vec4{u.x * r, u.y * r, u.z * r, 1.0f};
    region_set_surface_point(&region_set, &p, &n, &hint);
  }
  *out = p;
  return out;
}

Vec4* RoundedSolidKind::random_point(Vec4* out) { return kind18_random_point(out, this); }

Vec4* kind18_default_point(Vec4* out, const RoundedSolidKind* shape, int32_t index) {
  const Vec4 at = start_table_place(index, kSolidStartTable);
  *out = Vec4{at.x, at.y, shape->apex_height, 0.0f};
  Vec4 n{};
  int32_t hint = -1;
  region_set_surface_point(&shape->region_set, out, &n, &hint);
  return out;
}

Vec4* RoundedSolidKind::default_point(Vec4* out, int32_t index) { return kind18_default_point(out, this, index); }

void RoundedSolidKind::lattice_build(float scale, ShapePartRecord** records, ShapeLinkRecord** links,
                                     ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count,
                                     int32_t* cell_count) {
  BoxLattice b;
  b.shape = this;
  b.kind = get_kind();
  b.extent[0] = base_half_x;
  b.extent[1] = base_half_y;
  b.extent[2] = apex_height;
  b.spacing = mesh_spacing;
  b.span = shape_tuning().span_factor;
  b.scale = scale;
  b.counts[0] = &grid_count_x;
  b.counts[1] = &grid_count_y;
  b.counts[2] = &grid_count_z;
  // The lambda captures nothing and gets the shape back as its argument; the cast down holds
  // because b.shape is this.
  b.place = [](const ShapedKind* shape, ShapePartRecord* r, const Vec4& p) {
    r->position = Vec4{p.x, p.y, p.z, 1.0f};
    int32_t hint = -1;
    region_set_surface_point(&static_cast<const RoundedSolidKind*>(shape)->region_set, &r->position, &r->normal, &hint);
  };
  box_lattice_build(b, records, links, cells, record_count, link_count, cell_count);
}

Vec4 solid_plane_normal(const Vec4& e, const Vec4& n, const Vec4& toward) {
  // The cross product is perpendicular to both directions, and its sign is then chosen by toward.
  // With e (2, 0, 0), n (0, 0, 1) and toward (0, 3, 0) it is (0, -2, 0), normalised (0, -1, 0);
  // side is -3, so the answer is (0, 1, 0).
  const Vec4 c{e.y * n.z - e.z * n.y, e.z * n.x - e.x * n.z, e.x * n.y - e.y * n.x, 0.0f};
  Vec4 m;
  vec4_normalize_to(&m, &c);
  const float side = m.x * toward.x + m.y * toward.y + m.z * toward.z + m.w * toward.w;
  if (side < 0.0f) m = Vec4{-m.x, -m.y, -m.z, -m.w};
  return m;
}

Vec4 solid_unit_from(const Vec4& a, const Vec4& b) {
  const Vec4 d = v4_sub(b, a);
  Vec4 u;
  vec4_normalize_to(&u, &d);
  return u;
}

float solid_largest(float a, float b, float c) {
  const float m = a > b ? a : b;
  return m > c ? m : c;
}

Vec4 solid_face_centre(const Vec4& p, const Vec4& a, const Vec4& b) {
  const float third = 1.0f / 3.0f;
  return Vec4{(p.x + a.x + b.x) * third, (p.y + a.y + b.y) * third, (p.z + a.z + b.z) * third, 0.0f};
}

FaceRegion* solid_triangle_face(const Vec4& p, const Vec4& a, const Vec4& b, const Vec4& n) {
  auto* face = new FaceRegion(4, p, n);
  // Each toward vector runs from the corner off that side to one on it, which turns the normal out
  // of the triangle.
  region_plane_set(face, 0, solid_plane_normal(v4_sub(a, p), n, v4_sub(p, b)), p);
  region_plane_set(face, 1, solid_plane_normal(v4_sub(b, p), n, v4_sub(p, a)), p);
  region_plane_set(face, 2, solid_plane_normal(v4_sub(b, a), n, v4_sub(a, p)), a);
  region_plane_set(face, 3, Vec4{-n.x, -n.y, -n.z, -n.w}, p);
  return face;
}

EdgeRegion* solid_edge(const Vec4& p, const Vec4& q, const Vec4& side0, const Vec4& side1) {
  auto* edge = new EdgeRegion(4, p, q);
  region_plane_set(edge, 0, side0, p);
  region_plane_set(edge, 1, side1, p);
  region_plane_set(edge, 2, solid_unit_from(q, p), p);
  region_plane_set(edge, 3, solid_unit_from(p, q), q);
  return edge;
}

Vec4 solid_edge_side(const Vec4& p, const Vec4& q, const Vec4& face_normal, const Vec4& face_centre) {
  // solid_triangle_face puts the same plane on this side facing the other way, so the edge and
  // face regions meet along it.
  return solid_plane_normal(v4_sub(q, p), face_normal, v4_sub(face_centre, p));
}

VertexRegion* solid_corner(const Vec4& at, const Vec4* neighbours, int32_t count) {
  auto* corner = new VertexRegion(count, at);
  // Each normal is the reverse of the end plane solid_edge sets at this vertex, so the corner
  // region begins where the edge regions end.
  for (int32_t q = 0; q < count; ++q) region_plane_set(corner, q, solid_unit_from(at, neighbours[q]), at);
  return corner;
}

}  // namespace vantor
