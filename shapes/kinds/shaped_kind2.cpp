/*
 * Answers surface queries for a sphere about the origin and builds its mesh. The queries rest on
 * one fact: the normal at a point is the point's own direction from the centre, so placing a body
 * is a move along that ray. The mesh is a closed grid of longitudes and polar rows with a separate
 * point at each pole, and its arrays reach the caller only once they are completely filled. Sizes
 * come from a definition or directly from the caller, and both constructors end in the same setup.
 */
#include "shapes/kinds/shaped_kind2.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

constexpr Vec4 kAxisX{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Vec4 kAxisZ{0.0f, 0.0f, 1.0f, 0.0f};

}  // namespace

ShapedKind2::ShapedKind2(const KindDefinition* definition, float spacing)
    : ShapedKind2(definition->kind_values[0], definition->kind_values[1], spacing) {
  def_scale = kind_definition_scale(definition);
}

ShapedKind2::ShapedKind2(float r, float cap, float spacing) : sphere_radius(r), cap_angle(cap), grid_spacing(spacing) {
  bounds = Vec4{r, r, r, 0.0f};
}

ShapedKind2::~ShapedKind2() { kind_base_destroy(this); }

int32_t ShapedKind2::get_kind() const { return kKind2Word; }

// The w component is set to 0 before normalising, so a position's w of 1 does not count towards
// the length.
Vec4* ShapedKind2::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = Vec4{p->x, p->y, p->z, 0.0f};
  vec4_normalize(out);
  return out;
}

void ShapedKind2::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint, float height) {
  Vec4 n;
  surface_normal_at(&n, p, hint);
  // The normal is the unit ray through p, so the dot product is p's distance from the centre and e
  // the distance still to go. With radius 10, height 1 and p at (0, 6, 0), e is 11 - 6 = 5 and p
  // ends at (0, 11, 0). The move is along the normal, so the same normal still holds for the
  // tangents afterwards.
  const float e = (sphere_radius + height) - (((p->x * n.x + p->y * n.y) + p->z * n.z) + p->w * n.w);
  *p = Vec4{p->x + n.x * e, p->y + n.y * e, p->z + n.z * e, p->w + n.w * e};
  settle_tangents(&n, d, v);
}

float ShapedKind2::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  return vantor::make_tangent(this, point, vector, hint);
}

Vec4* ShapedKind2::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  const float longitude = (float(mt19937_next(g)) * t.draw_to_fraction) * sk::sphere_angle_range;
  // Equal steps of height cut equal areas from a sphere, so drawing the cosine rather than the
  // angle keeps points from crowding at the poles. A u of 0.5 gives a polar angle of 60 degrees
  // and a height of half the radius. The longitude is drawn first; swapping the draws would change
  // the points a given generator state yields.
  const float u = float(std::fma(double(float(mt19937_next(g))), double(t.random_scale), -1.0));
  const float polar = float(std::acos(double(u)));
  const float r = sphere_radius, s = shape_sin(polar) * r;
  *out = Vec4{s * shape_cos(longitude), s * shape_sin(longitude), shape_cos(polar) * r, 1.0f};
  return out;
}

void ShapedKind2::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float r = sphere_radius, s = grid_spacing, step = mesh_block_size_inv;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind2Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  // The polar range less the two caps, and its arc on the sphere.
  const float polar_range = float(std::fma(-double(t.span_factor), double(cap_angle), double(sk::kSpherePolarRange)));
  const float arc = float(std::fma(double(r), double(sk::kSpherePolarRange), -double(t.span_factor * cap_angle)));
  const int64_t around =
      int64_t(mesh_coarse_ceil(sk::kSphereDensity * (r * ((sk::sphere_angle_range / s) * step)))) * sub;
  const int64_t rows = int64_t(mesh_coarse_ceil(((arc / s) * step) * sk::kSphereDensity)) * sub;
  // Two rows are the least that work, since the polar step below divides by rows - 1.
  if (around < 1 || rows < 2) return mesh_refusal_log(kKind2Word, kMeshTooFewPoints);
  if (around > sk::kMeshRecordLimit || rows > sk::kMeshRecordLimit) return mesh_refusal_log(kKind2Word, kMeshTooLarge);
  const int64_t n = rows * around;
  MeshArrays m;
  // The two extra points are the poles. The counts must match what is written below: with 8 around
  // and 4 rows there are 34 points, 72 links (32 along rows, 24 between rows, 16 for the repeated
  // end rows) and 40 cells (24 in the grid, 16 in the fans).
  const MeshRefusal why = mesh_arrays_allocate(n + 2, around * (2 * rows + 1), around * (rows + 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind2Word, why);

  // Longitude j is a column, row t a row; the poles come last.
  auto at = [&](int64_t j, int64_t row) { return &m.records[row * around + j]; };
  ShapePartRecord* north = &m.records[n];
  ShapePartRecord* south = &m.records[n + 1];
  const float polar_step = polar_range / float(rows - 1);
  // Divides by the full count, unlike the polar step, because the last column joins back to the
  // first and a column at the full turn would double column 0.
  const float longitude_step = sk::sphere_angle_range / float(around);
  for (int64_t row = 0; row < rows; ++row) {
    const float polar = float(std::fma(double(float(row)), double(polar_step), double(cap_angle)));
    const float sp = shape_sin(polar), cp = shape_cos(polar);
    for (int64_t j = 0; j < around; ++j) {
      const float longitude = longitude_step * float(j);
      ShapePartRecord* p = at(j, row);
      p->normal = Vec4{sp * shape_cos(longitude), sp * shape_sin(longitude), cp, 0.0f};
      p->position = Vec4{p->normal.x * r, p->normal.y * r, p->normal.z * r, 1.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
    }
  }
  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, around, rows, true);
  mesh_column_links(link, at, around, rows);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, around, rows, MeshCellPass{true, false, false}, kCellReversed);
  for (ShapePartRecord* pole : {north, south}) {
    const bool top = pole == north;
    pole->position = Vec4{0.0f, 0.0f, top ? r : -r, 0.0f};
    pole->normal = Vec4{0.0f, 0.0f, top ? 1.0f : t.default_normal_z, 0.0f};
    pole->normal_offset = Vec4{};
    pole->aux_vector = Vec4{};
    pole->weight = 1.0f;
  }
  // The first and last rows again on no grid line, and a fan round each
  // pole, the two taken in turn.
  for (int64_t j = 0; j < around; ++j) {
    // The remainder joins the last column to column 0. Each fan cell below names its pole twice,
    // so the four-cornered record covers a triangle.
    mesh_link_put(link, at(j, 0), at((j + 1) % around, 0), -1);
    mesh_link_put(link, at(j, rows - 1), at((j + 1) % around, rows - 1), -1);
    *cell++ = ShapeQuadRecord{at((j + 1) % around, 0), at(j, 0), north, north};
    *cell++ = ShapeQuadRecord{south, south, at(j, rows - 1), at((j + 1) % around, rows - 1)};
  }
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind2::default_point(Vec4* out, int32_t index) {
  const float a = sk::kBandStartAngleA, b = sk::kBandStartAngleB;
  Vec4 q{0.0f, sphere_radius, 0.0f, 0.0f};
  // The turn about x (0: none) and then the one about z.
  float about_x = 0.0f, about_z = 0.0f;
  switch (uint32_t(index)) {
    case 1: about_x = a; break;
    case 2: about_x = b; break;
    case 3: about_z = a; break;
    case 4: about_z = b; break;
    case 5: about_x = a, about_z = a; break;
    case 6: about_x = a, about_z = b; break;
    case 7: about_x = b, about_z = a; break;
    case 8: about_x = b, about_z = b; break;
    default: break;
  }
  // The turn about x has to come first: it tilts the point out of the plane z = 0, and the turn
  // about z then swings it round the polar axis. An index outside 1 to 8 leaves the point at (0,
  // R, 0).
  if (about_x != 0.0f) q = vec4_rotated(q, kAxisX, about_x);
  if (about_z != 0.0f) q = vec4_rotated(q, kAxisZ, about_z);
  *out = Vec4{q.x, q.y, q.z, 1.0f};
  return out;
}

}  // namespace vantor
