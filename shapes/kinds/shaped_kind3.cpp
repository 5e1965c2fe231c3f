/*
 * Answers surface queries for a torus and builds its mesh, using two descriptions of the same
 * surface. Random points, start points and mesh positions go from a tube angle and a ring angle to
 * a point; normals and body placement go the other way, from any point to the nearest point of the
 * centre circle and out from there. The mesh takes its positions from the first and its normals
 * from the second, so the two must agree on the radii and axes.
 */
#include "shapes/kinds/shaped_kind3.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

}  // namespace

ShapedKind3::ShapedKind3(const KindDefinition* definition, float spacing)
    : ShapedKind3(definition->kind_values[0], definition->kind_values[1], spacing) {
  def_scale = kind_definition_scale(definition);
}

ShapedKind3::ShapedKind3(float major, float minor, float spacing)
    : major_radius(major), minor_radius(minor), grid_spacing(spacing) {
  bounds = Vec4{major + minor, major + minor, minor, 0.0f};
}

ShapedKind3::~ShapedKind3() { kind_base_destroy(this); }

int32_t ShapedKind3::get_kind() const { return kKind3Word; }

Vec4* ShapedKind3::torus_point(Vec4* out, float a, float b) const {
  const float ca = shape_cos(a), sa = shape_sin(a), sb = shape_sin(b), cb = shape_cos(b);
  // The distance from the z axis: with radii 10 and 2 it is 12 at tube angle 0, the outer rim, and
  // 10 a quarter turn on, where the height is 2.
  const float k = float(std::fma(double(minor_radius), double(ca), double(major_radius)));
  *out = Vec4{cb * k, sb * k, minor_radius * sa, 1.0f};
  return out;
}

namespace {

// The point of the centre circle nearest p (from its x and y alone; +x on
// the axis) and the unit direction from there out to p (w 0; +x at the
// circle itself).
Vec4 from_circle(const ShapedKind3* k, const Vec4& p, Vec4* circle) {
  // Dropping z before normalising finds the ring direction alone. With major radius 10 and p at
  // (0, 13, 4) the circle point is (0, 10, 0), the offset (0, 3, 4) and the result (0, 0.6, 0.8).
  Vec4 t{p.x, p.y, 0.0f, 0.0f};
  if (vec4_normalize_eps(&t) == 0.0f) t = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  const float r = k->major_radius;
  *circle = Vec4{r * t.x, r * t.y, r * t.z, 0.0f};
  Vec4 n{p.x - circle->x, p.y - circle->y, p.z - circle->z, 0.0f};
  if (vec4_normalize_eps(&n) == 0.0f) n = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return n;
}

}  // namespace

Vec4* ShapedKind3::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  Vec4 circle;
  *out = from_circle(this, *p, &circle);
  return out;
}

void ShapedKind3::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  Vec4 c;
  const Vec4 n = from_circle(this, *p, &c);
  // The position is rebuilt from the circle point, not shifted by an error, so the distance p had
  // before does not matter.
  const float s = minor_radius + height;
  *p = Vec4{n.x * s + c.x, n.y * s + c.y, n.z * s + c.z, 1.0f};
  // Takes the part along the normal out of the direction. What is left can have almost no length,
  // which is why the normalised result is tested before use.
  const float e = vec4_dot(n, *d);
  *d = Vec4{d->x - e * n.x, d->y - e * n.y, d->z - e * n.z, d->w - e * n.w};
  if (vec4_normalize_eps(d) == 0.0f) *d = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  turn_into_tangent_plane(&n, v);
}

float ShapedKind3::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

Vec4* ShapedKind3::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // Both angles are drawn evenly, so the spread is even in angle and not in area. The ring is
  // drawn first although torus_point takes the tube angle first.
  const float ring = (float(double(mt19937_next(g))) * t.draw_to_fraction) * sk::torus_turn_angle;
  const float tube = (float(double(mt19937_next(g))) * t.draw_to_fraction) * sk::torus_turn_angle;
  return torus_point(out, tube, ring);
}

void ShapedKind3::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const float s = grid_spacing, turn = sk::torus_turn_angle, step = mesh_block_size_inv;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind3Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  // Ring steps are counted along the centre circle, so the grid is wider at the outer rim: with
  // radii 10 and 2 by a factor of 1.2. Both counts come out as multiples of the block size.
  const int64_t nu = int64_t(mesh_coarse_ceil(step * ((major_radius / s) * turn))) * sub;
  const int64_t nv = int64_t(mesh_coarse_ceil((turn * (minor_radius / s)) * step)) * sub;
  if (nv < 1 || nu < 1) return mesh_refusal_log(kKind3Word, kMeshTooFewPoints);
  if (nu > sk::kMeshRecordLimit || nv > sk::kMeshRecordLimit) return mesh_refusal_log(kKind3Word, kMeshTooLarge);
  const int64_t n = nu * nv;
  MeshArrays m;
  // Closed both ways, each point has one link along the tube, one along the ring and one cell,
  // hence 2n links and n cells.
  const MeshRefusal why = mesh_arrays_allocate(n, 2 * n, n, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind3Word, why);

  // Tube step j is a column, ring step i a row: point i * nv + j.
  auto at = [&](int64_t j, int64_t i) { return &m.records[i * nv + j]; };
  // Full counts divide the turn because the last step joins the first: with 8 steps the last lies
  // at 7/8 of a turn.
  const float ring_step = turn / float(nu), tube_step = turn / float(nv);
  for (int64_t i = 0; i < nu; ++i)
    for (int64_t j = 0; j < nv; ++j) {
      ShapePartRecord* p = at(j, i);
      torus_point(&p->position, float(j) * tube_step, float(i) * ring_step);
      int32_t hint = -1;
      // Reads the position just written, so it has to follow torus_point.
      surface_normal_at(&p->normal, &p->position, &hint);
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
    }
  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, nv, nu, true);
  mesh_column_links(link, at, nv, nu, true);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, nv, nu, MeshCellPass{true, true, false}, kCellReversed);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind3::default_point(Vec4* out, int32_t index) {
  const float a = sk::kTorusStartAngleA, b = sk::kTorusStartAngleB;
  float tube = 0.0f, ring = 0.0f;
  // The pairs run through ring b before ring a, so 5 is (a, b) and 6 is (a, a). An index outside 1
  // to 8 gives both angles 0, the point (major + minor, 0, 0).
  switch (uint32_t(index)) {
    case 1: tube = a; break;
    case 2: tube = b; break;
    case 3: ring = a; break;
    case 4: ring = b; break;
    case 5: tube = a, ring = b; break;
    case 6: tube = a, ring = a; break;
    case 7: tube = b, ring = b; break;
    case 8: tube = b, ring = a; break;
    default: break;
  }
  return torus_point(out, tube, ring);
}

}  // namespace vantor
