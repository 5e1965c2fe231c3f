/*
 * Models a closed, round, cushion-like solid: two mirrored faces whose height blends from the
 * centre height to the rim radius, joined by a rounded rim about the circle of the disc radius.
 * Queries first take the distance from the axis and compare it with the disc radius; within it the
 * profile functions give height and normal, beyond it the direction from the rim circle does.
 * Placement, tangents and random points share that split, so a change to the boundary test must be
 * made in all of them. The mesh uses the same profile for its faces and sweeps the rim separately,
 * sharing the faces' outer points.
 */
#include "shapes/kinds/shaped_kind14.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// The distance from the axis.
float planar_distance(const Vec4& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// The rim's direction at a point beyond the disc radius: from the rim circle
// under it out to the point.
Vec4 rim_normal(const ShapedKind14* k, const Vec4& p, float rho) {
  // Scaling x and y by 1 - a / rho subtracts the rim circle's point from p. With disc radius 8,
  // (10, 0, 2) gives (2, 0, 2). The caller must ensure rho > disc_radius, which also keeps the
  // divisor above 0.
  const float g = 1.0f - k->disc_radius / rho;
  Vec4 n{p.x * g, p.y * g, p.z, 0.0f};
  vec4_normalize_eps(&n);
  return n;
}

// The normal of the surface at a point: the rim's beyond the disc radius,
// the face's of the point's side within it.
Vec4 surface_normal(const ShapedKind14* k, const Vec4& p, float rho) {
  // A point exactly at the disc radius belongs to the face, as it does in place_on_surface and
  // random_point.
  if (rho > k->disc_radius) return rim_normal(k, p, rho);
  Vec4 n;
  const Vec4 flat{p.x, p.y, 0.0f, 1.0f};
  kind14_profile_normal(&n, k, &flat, p.z, rho);
  return n;
}

}  // namespace

ShapedKind14::ShapedKind14(const KindDefinition* definition, float spacing)
    : disc_radius(kind_dimension_positive(kind_definition_name(definition), "disc radius",
                                          definition->kind_values[0])),
      inner_radius(definition->kind_values[1]),
      rim_radius(definition->kind_values[2]),
      centre_height(definition->kind_values[3]),
      mesh_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  const float a = disc_radius, c = rim_radius, d = centre_height;
  // The rim reaches past the disc radius by its own radius, and the taller of rim and centre sets
  // the height: radii 10 and 2 with centre height 5 give 12, 12, 5.
  bounds = Vec4{a + c, a + c, c > d ? c : d, 0.0f};
  const Vec4 x{1.0f, 0.0f, 0.0f, 0.0f}, slope{a, 0.0f, c - d, 0.0f};
  // The angle alone would tilt every face toward the axis; a face that
  // falls away from the axis tilts the other way.
  const float tilt = vec_angle_between(&x, &slope);
  slope_angle = c < d ? -tilt : tilt;
}

ShapedKind14::~ShapedKind14() { kind_base_destroy(this); }

int32_t ShapedKind14::get_kind() const { return kKind14Word; }

float kind14_profile_height(const ShapedKind14* k, float x) {
  const float h = shape_tuning().halving;
  float t = x / k->disc_radius;
  // Beyond the disc radius t stays 1, so every rim query gets one and the same height and can use
  // it as the distance from the rim circle. A NaN also ends up as 1.
  if (!(t < 1.0f)) t = 1.0f;
  const float j = std::fma(h, shape_cos(sk::kProfileAngle * t), h);
  // A blend by j: at j = 0.25, with rim radius 2 and centre height 6, the height is 0.75 * 2 +
  // 0.25 * 6 = 3.
  return std::fma(1.0f - j, k->rim_radius, j * k->centre_height);
}

Vec4* kind14_profile_normal(Vec4* out, const ShapedKind14* k, const Vec4* p, float side, float distance) {
  // A side of exactly 0 counts as the lower face, matching the sign choice in place_on_surface.
  const float sigma = side > 0.0f ? 1.0f : shape_tuning().default_normal_z;
  Vec4 axis{p->y, -p->x, 0.0f, 0.0f};
  const float length = vec4_normalize_eps(&axis);
  // On the axis there is no radial direction to lean along, so the normal is straight up or down.
  if (!(length > 0.0f)) {
    *out = Vec4{0.0f, 0.0f, sigma, 0.0f};
    return out;
  }
  const float c1 = shape_cos((distance / k->disc_radius) * sk::kProfileAngle);
  // The tilt is 0 where the cosine is 1 or -1 and reaches slope_angle where it is 0; a slope angle
  // of 0.4 and a cosine of 0.5 give 0.2. Sigma reverses the rotation for the lower face because
  // its starting vector is reversed too, so both faces lean the same way radially.
  const float angle = sigma * (k->slope_angle * (1.0f - std::fabs(c1)));
  Mat44 m;
  rotation_from_axis_angle(&m, &axis, angle);
  const Vec4 up{0.0f, 0.0f, sigma, 0.0f};
  Vec4 v;
  vec4_transform_mat4(&v, &up, &m);
  *out = Vec4{v.x, v.y, v.z, 0.0f};
  return out;
}

Vec4* ShapedKind14::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = surface_normal(this, *p, planar_distance(*p));
  return out;
}

void ShapedKind14::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  const float rho = planar_distance(*p);
  // Taken before the position moves, since the rim branch builds the new position from it.
  const Vec4 n = surface_normal(this, *p, rho);
  if (rho > disc_radius) {
    const float e = kind14_profile_height(this, rho) + height;
    // With disc radius 10 and rim radius 2, (14, 0, 3) has the normal (0.8, 0, 0.6) and lands at
    // height 0 on (10 + 1.6, 0, 1.2).
    const float g = disc_radius / rho;
    *p = Vec4{p->x * g + e * n.x, p->y * g + e * n.y, e * n.z, 1.0f};
  } else {
    const float s = p->z > 0.0f ? 1.0f : shape_tuning().default_normal_z;
    // On a face only z changes, so the height is added along z and not along the tilted normal.
    p->z = s * (kind14_profile_height(this, rho) + height);
  }
  settle_tangents(&n, d, v);
}

float ShapedKind14::make_tangent(const Vec4* point, Vec4* vector, int32_t*) {
  const Vec4 n = surface_normal(this, *point, planar_distance(*point));
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function.
  return vantor::make_tangent(&n, vector);
}

Vec4* ShapedKind14::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  auto fraction = [&] { return float(double(mt19937_next(g))) * t.draw_to_fraction; };
  const float a = disc_radius, c = rim_radius;
  // The square root spreads points evenly by area instead of crowding them at the axis. With a + c
  // = 12, a fraction of 0.25 gives radius 6.
  const float rho = float(std::sqrt(double(fraction()))) * (a + c);
  const float angle = fraction() * t.disc_turn;
  const float z0 = fraction() * (c * t.span_factor) - c;
  const float x = rho * shape_cos(angle), y = rho * shape_sin(angle);
  const float h = kind14_profile_height(this, rho);
  Vec4 b, w;
  if (!(rho > a)) {
    // A face point: out from its place on the plane along the face normal of
    // the side the third draw picked.
    b = Vec4{x, y, 0.0f, 0.0f};
    kind14_profile_normal(&w, this, &b, z0, rho);
  } else {
    // A rim point: out from the rim circle under it; the direction's w takes
    // part in its length.
    const float k = a / rho;
    b = Vec4{x * k, y * k, 0.0f, 1.0f};
    w = Vec4{x - x * k, y - y * k, z0, t.default_normal_z};
    vec4_normalize_eps(&w);
  }
  *out = Vec4{b.x + h * w.x, b.y + h * w.y, b.z + h * w.z, b.w + h * w.w};
  return out;
}

void ShapedKind14::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float a = disc_radius, b = inner_radius, c = rim_radius, s = mesh_spacing;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind14Word, kMeshBadSpacing);
  const float g = mesh_block_size_inv * sk::kCurveDensity;
  const int64_t sub = mesh_block_size;
  const int64_t nr = mesh_axis_count(a - b, s);
  const int64_t ns = int64_t(mesh_coarse_ceil((g * (sk::kSpokeSweep / s)) * a)) * sub;
  const int64_t nz = int64_t(mesh_coarse_ceil((g * (c / s)) * sk::kRimSweep)) * sub;
  // The steps below divide by nr - 1, ns and nz - 1, and the rim needs nz - 2 rows of its own. A
  // refusal returns with the caller's outputs unassigned.
  if (nr < 2 || ns < 1 || nz < 4) return mesh_refusal_log(kKind14Word, kMeshTooFewPoints);
  if (nr > sk::kMeshRecordLimit || ns > sk::kMeshRecordLimit || nz > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind14Word, kMeshTooLarge);
  const int64_t face = ns * nr, rim_rows = nz - 2;
  const int64_t record_total = 2 * face + ns * rim_rows + 2;
  MeshArrays m;
  // The sizes must match what is put in below. With ns 16, nr 8 and nz 8 the links are 2 * 240 on
  // the faces, 112 along the meridians, 96 around the rim and 2 * 16 for the repeated inner rings:
  // 720 in all.
  const MeshRefusal why =
      mesh_arrays_allocate(record_total, 4 * face + ns * (2 * nz - 3), 2 * face + ns * (nz - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind14Word, why);

  // Spoke i is a column, ring j (or rim row k - 1) a row.
  ShapePartRecord* const rim = m.records + 2 * face;
  auto upper = [&](int64_t i, int64_t j) { return &m.records[i * nr + j]; };
  auto lower = [&](int64_t i, int64_t j) { return &m.records[face + i * nr + j]; };
  auto rim_at = [&](int64_t i, int64_t row) { return &rim[i * rim_rows + row]; };
  // A spoke's meridian: the upper face's outer point, the rim rows, the
  // lower face's outer point.
  auto meridian = [&](int64_t i, int64_t m_row) {
    return m_row == 0 ? upper(i, nr - 1) : m_row == nz - 1 ? lower(i, nr - 1) : rim_at(i, m_row - 1);
  };
  ShapePartRecord* lower_centre = &m.records[record_total - 2];
  ShapePartRecord* upper_centre = &m.records[record_total - 1];

  auto plain = [](ShapePartRecord* r, const Vec4& at, const Vec4& normal) {
    r->position = at;
    r->normal = normal;
    r->normal_offset = Vec4{};
    r->aux_vector = Vec4{};
    r->weight = 1.0f;
  };
  const float step_angle = sk::kSpokeSweep / float(ns);
  const float step_radius = (a - b) / float(nr - 1);
  for (const bool top : {true, false})
    for (int64_t i = 0; i < ns; ++i) {
      const float angle = float(i) * step_angle;
      const float co = shape_cos(angle), si = shape_sin(angle);
      for (int64_t j = 0; j < nr; ++j) {
        const float r = b + float(j) * step_radius;
        const float z = kind14_profile_height(this, r);
        plain(top ? upper(i, j) : lower(i, j), Vec4{r * co, r * si, top ? z : -z, 1.0f},
              Vec4{0.0f, 0.0f, top ? 1.0f : t.default_normal_z, 0.0f});
      }
    }
  for (int64_t i = 0; i < ns; ++i) {
    const float angle = float(i) * step_angle;
    const float co = shape_cos(angle), si = shape_sin(angle);
    Vec4 tangent;
    const Vec4 along{-a * si, a * co, 0.0f, 0.0f};
    vec4_normalize_to(&tangent, &along);
    // Rows 0 and nz - 1 are skipped because the faces' outer points stand there. With nz 8, the
    // six rows sit at 1/7 to 6/7 of the sweep.
    for (int64_t k = 1; k <= rim_rows; ++k) {
      Mat44 turn;
      rotation_from_axis_angle(&turn, &tangent, float(k) * sk::kRimSweep / float(nz - 1));
      const Vec4 n{turn.m[2][0], turn.m[2][1], turn.m[2][2], turn.m[2][3]};
      plain(rim_at(i, k - 1), Vec4{a * co + c * n.x, a * si + c * n.y, c * n.z, 1.0f}, n);
    }
  }

  ShapeLinkRecord* link = m.links;
  mesh_column_links(link, upper, ns, nr);
  mesh_row_links(link, upper, ns, nr, true);
  mesh_column_links(link, lower, ns, nr);
  mesh_row_links(link, lower, ns, nr, true);
  mesh_column_links(link, meridian, ns, nz);
  // Only the rim's own rows are linked around; the faces' outer rings got their links above.
  mesh_row_links(link, rim_at, ns, rim_rows, true);
  ShapeQuadRecord* cell = m.cells;
  const MeshCellPass spokes{true, false, true};
  mesh_grid_cells(cell, upper, ns, nr, spokes, kCellSpokeTurn);
  // The lower face has the upper one's layout but is seen from below, so its cells need the
  // opposite corner order.
  mesh_grid_cells(cell, lower, ns, nr, spokes, kCellSpokeReversed);
  mesh_grid_cells(cell, meridian, ns, nz, spokes, kCellReversed);

  // Each centre, its face's innermost ring again on no grid line, its fan.
  const float d = centre_height;
  plain(upper_centre, Vec4{0.0f, 0.0f, d, 0.0f}, Vec4{0.0f, 0.0f, 1.0f, 0.0f});
  for (int64_t i = 0; i < ns; ++i) mesh_link_put(link, upper(i, 0), upper((i + 1) % ns, 0), -1);
  mesh_fan_cells(cell, upper, ns, 0, upper_centre, 0);
  plain(lower_centre, Vec4{0.0f, 0.0f, -d, 0.0f}, Vec4{0.0f, 0.0f, t.default_normal_z, 0.0f});
  for (int64_t i = 0; i < ns; ++i) mesh_link_put(link, lower(i, 0), lower((i + 1) % ns, 0), -1);
  mesh_fan_cells(cell, lower, ns, 0, lower_centre, 1);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind14::default_point(Vec4* out, int32_t index) {
  const ShapeTuning& t = shape_tuning();
  const float a = t.start_offset_a, b = t.start_offset_b;
  const float q = float(std::sqrt(sk::kDiagonalRadiusSquared));
  const float hb = kind14_profile_height(this, b), hq = kind14_profile_height(this, q);
  Vec4 place;
  // As unsigned, a negative index becomes a large number, so -1, 0 and 9 all reach the default,
  // the top centre.
  switch (uint32_t(index)) {
    case 1: place = Vec4{a, 0.0f, hb, 1.0f}; break;
    case 2: place = Vec4{b, 0.0f, hb, 1.0f}; break;
    case 3: place = Vec4{0.0f, a, hb, 1.0f}; break;
    case 4: place = Vec4{0.0f, b, hb, 1.0f}; break;
    case 5: place = Vec4{a, a, hq, 1.0f}; break;
    case 6: place = Vec4{b, a, hq, 1.0f}; break;
    case 7: place = Vec4{a, b, hq, 1.0f}; break;
    case 8: place = Vec4{b, b, hq, 1.0f}; break;
    default: place = Vec4{0.0f, 0.0f, centre_height, 1.0f}; break;
  }
  // The table's heights are those of other radii: the place goes onto the
  // surface where it stands.
  *out = settled_on_surface(this, place);
  return out;
}

}  // namespace vantor
