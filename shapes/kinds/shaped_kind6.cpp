/*
 * Models a capsule with an optional narrowed middle: it gives normals, settles bodies, draws
 * random points, builds the mesh and supplies start places. Queries split on z, with the caps
 * treated as spheres about their own centres and the tube as a circle whose radius comes from
 * profile_radius. frame must run in each constructor before any query, as it sets the waist half
 * width that the profile divides by, or switches the waist off. The mesh build lays tube and caps
 * into one record array and joins them through shared end rows.
 */
#include "shapes/kinds/shaped_kind6.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// a x b over x, y and z, each part one fused step; w 0.
Vec4 cross3(const Vec4& a, const Vec4& b) {
  return Vec4{std::fma(a.y, b.z, -(b.y * a.z)), std::fma(a.z, b.x, -(b.z * a.x)), std::fma(a.x, b.y, -(b.x * a.y)),
              0.0f};
}

Vec4 unit(const Vec4& v) {
  Vec4 out;
  vec4_normalize_to(&out, &v);
  return out;
}

}  // namespace

ShapedKind6::ShapedKind6(const KindDefinition* definition, float spacing)
    : radius(definition->kind_values[0]),
      half_length(definition->kind_values[1]),
      cap_start_angle(definition->kind_values[2]),
      waist_radius(definition->kind_values[3]),
      radial_normals(uint8_t(kind_value_word(definition, 5) >> 24)),
      grid_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  // The fifth value is not kept as it stands; frame turns it into waist_half_width.
  frame(kind_definition_name(definition), definition->kind_values[4]);
}

ShapedKind6::ShapedKind6(float r, float l, float cap, float waist_r, float limit, uint8_t radial, float spacing)
    : radius(r), half_length(l), cap_start_angle(cap), waist_radius(waist_r), radial_normals(radial),
      grid_spacing(spacing) {
  frame(sk::kDefaultNameText, limit);
}

void ShapedKind6::frame(const char* name, float limit) {
  // The waist may not run past the tube's ends: with a half length of 5, a limit of 3 gives 3 and
  // a limit of 8 gives 5. A NaN limit fails the comparison and gives the half length.
  waist_half_width = half_length > limit ? limit : half_length;
  // Written as a negation so that a NaN is refused too. Clearing waist keeps profile_radius from
  // dividing by this value.
  if (!(waist_half_width > 0.0f)) {
    spdlog::warn(sk::kMsgWaistRefused, name, waist_half_width);
    waist = false;
  }
  bounds = Vec4{radius, radius, radius + half_length, 0.0f};
}

ShapedKind6::~ShapedKind6() { kind_base_destroy(this); }

int32_t ShapedKind6::get_kind() const { return kKind6Word; }

float ShapedKind6::profile_radius(float z) const {
  const float e = waist_half_width, az = std::fabs(z);
  // t is 0 at the middle and 1 from the waist's edge outward: with e = 4, z = -1 gives 0.25 and z
  // = 6 gives 1. Without a waist it is 1 everywhere.
  const float t = waist ? (az < e ? az : e) / e : 1.0f;
  // w is the waist radius's share of the blend and 1 - w the plain radius's share.
  const float w = (shape_cos(t * sk::kWaistBlendAngle) + 1.0f) * sk::kWaistBlendWeight;
  return float(std::fma(double(w), double(waist_radius), double((1.0f - w) * radius)));
}

Vec4* ShapedKind6::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  const float b = half_length;
  // Both end tests are strict, so a point exactly at an end still counts as tube, here and in
  // place_on_surface.
  if (p->z < -b) {
    *out = unit(Vec4{p->x, p->y, p->z + b, 0.0f});
  } else if (p->z > b) {
    *out = unit(Vec4{p->x, p->y, p->z - b, 0.0f});
  } else if (radial_normals) {
    *out = unit(Vec4{p->x, p->y, 0.0f, 0.0f});
  } else {
    // Across the chord from the profile here to the profile a probe step
    // toward the middle, in the plane through the axis and the point.
    const Vec4 u = unit(Vec4{p->x, p->y, 0.0f, 0.0f});
    // The probe goes inward because a step outward from an end would leave the tube.
    const float z1 = p->z, z2 = z1 > 0.0f ? z1 - sk::kProbeStep : z1 + sk::kProbeStep;
    const float r1 = profile_radius(z1), r2 = profile_radius(z2);
    const Vec4 chord = unit(Vec4{(r2 * u.x) - (r1 * u.x), (r2 * u.y) - (r1 * u.y),
                                 (r2 * u.z + z2) - (r1 * u.z + z1), 0.0f});
    // The double product is the part of u square to the chord, pointing inward, and the negation
    // below turns it outward. The chord enters twice, so its own direction does not matter. Where
    // the radius is constant the chord lies along z and the result is u itself.
    const Vec4 n = unit(cross3(chord, unit(cross3(chord, u))));
    *out = Vec4{-n.x, -n.y, -n.z, -n.w};
  }
  return out;
}

void ShapedKind6::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint, float height) {
  const float b = half_length;
  Vec4 n;
  if (p->z < -b || p->z > b) {
    const float centre = p->z < -b ? -b : b;
    n = unit(Vec4{p->x, p->y, p->z - centre, 0.0f});
    const float m = float(double(radius) + double(height));
    *p = Vec4{m * n.x, m * n.y, m * n.z + centre, 1.0f + m * n.w};
  } else {
    const Vec4 u = unit(Vec4{p->x, p->y, 0.0f, 0.0f});
    // On the tube the height is measured along the radius, even where the waist's normal leans, so
    // z does not change.
    const float m = float(double(profile_radius(p->z)) + double(height));
    *p = Vec4{m * u.x, m * u.y, m * u.z + p->z, 1.0f};
    n = u;
    if (!radial_normals) {
      int32_t none = -1;
      // Asked after the move, which is harmless to the result: the tube's normal depends on z and
      // the angle, and a move outward along u keeps both.
      surface_normal_at(&n, p, &none);
    }
  }
  // The direction's part along the normal summed z and w first, then y,
  // then x, as the capsule has always taken it.
  const float k = ((d->z * n.z + d->w * n.w) + d->y * n.y) + d->x * n.x;
  *d = Vec4{d->x - k * n.x, d->y - k * n.y, d->z - k * n.z, d->w - k * n.w};
  // Normalised only after the normal part is gone, since removing it shortens the vector.
  vec4_normalize(d);
  turn_into_tangent_plane(&n, v);
}

float ShapedKind6::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

Vec4* ShapedKind6::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  auto draw = [&] { return float(mt19937_next(g)); };
  const float a = radius, b = half_length, turn = sk::capsule_turn_angle;
  const float tube = sk::kTubeLengthFactor * (b * (a * turn));
  const float caps = (a * a) * sk::kCapAreaFactor;
  // For radius 1 and half length 3 the tube has area 12 pi and the caps 4 pi together, so about
  // three draws in four choose the tube. The waist's smaller area is not counted.
  const float threshold = (tube + caps) * (draw() * t.draw_to_fraction);
  if (tube > threshold) {
    // Each path takes two more draws from the shared generator, here z and then the angle, on a
    // cap the angle and then the polar angle. Swapping them changes which points a given generator
    // state yields.
    const float z = b * float(std::fma(double(draw()), double(t.random_scale), -1.0));
    const float r = profile_radius(z);
    const float angle = turn * (draw() * t.draw_to_fraction);
    *out = Vec4{r * shape_cos(angle), r * shape_sin(angle), z, 1.0f};
    return out;
  }
  const float angle = turn * (draw() * t.draw_to_fraction);
  // Taking the arc cosine of an even draw spreads the points evenly over the sphere's area; an
  // even draw of the angle itself would crowd them at the poles.
  const float polar = float(std::acos(std::fma(double(draw()), double(t.random_scale), -1.0)));
  const float z0 = a * shape_cos(polar);
  // One sphere is cut at its equator and the halves moved to the tube's ends: with half length 5,
  // a z0 of 1 becomes 6 and a z0 of -1 becomes -6.
  const float z = z0 > 0.0f ? float(double(z0) + double(b)) : float(double(z0) - double(b));
  const float s = a * shape_sin(polar);
  *out = Vec4{s * shape_cos(angle), s * shape_sin(angle), z, 1.0f};
  return out;
}

void ShapedKind6::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float a = radius, b = half_length, c0 = cap_start_angle, s = grid_spacing, step = mesh_block_size_inv;
  // Each refusal returns before the output arguments are written, so they keep what the caller put
  // in them.
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind6Word, kMeshBadSpacing);
  const float turn = sk::capsule_turn_angle, cap = sk::capsule_cap_angle, length = sk::kTubeLengthFactor;
  const int64_t sub = mesh_block_size;
  const int64_t nu = int64_t(mesh_coarse_ceil((step * (turn / s)) * a)) * sub;
  const int64_t nv = int64_t(mesh_coarse_ceil((b * (step / s)) * length)) * sub;
  const float arc = float(std::fma(double(a), double(sk::kCapArcFactor), -double(c0)));
  const int64_t nw = int64_t(mesh_coarse_ceil((arc / s) * step)) * sub;
  // Two tube rows are the least, since the row spacing divides by nv - 1; nu and nw are divisors
  // as well.
  if (nu < 1 || nv < 2 || nw < 1) return mesh_refusal_log(kKind6Word, kMeshTooFewPoints);
  // Each count is limited before the counts are multiplied into array sizes.
  if (nu > sk::kMeshRecordLimit || nv > sk::kMeshRecordLimit || nw > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind6Word, kMeshTooLarge);
  const int64_t rows = nv + 2 * nw;
  MeshArrays m;
  // These sizes must match the passes below exactly. With nu = 8, nv = 4 and nw = 2 there are 8
  // rows, so 64 records and 2 poles, 8 x 17 = 136 links and 8 x 9 = 72 cells. A pass added or
  // dropped changes them.
  const MeshRefusal why = mesh_arrays_allocate(rows * nu + 2, nu * (2 * rows + 1), nu * (rows + 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind6Word, why);

  // Angle j is a column everywhere; the tube's rows rise with z, each cap's
  // rings run from its pole out to the tube.
  auto tube_at = [&](int64_t j, int64_t i) { return &m.records[i * nu + j]; };
  auto cap_a = [&](int64_t j, int64_t k) { return &m.records[(nv + k) * nu + j]; };
  auto cap_b = [&](int64_t j, int64_t k) { return &m.records[(nv + nw + k) * nu + j]; };
  // A cap's rings and then the tube's end row beyond its last.
  auto cap_a_joined = [&](int64_t j, int64_t k) { return k < nw ? cap_a(j, k) : tube_at(j, 0); };
  auto cap_b_joined = [&](int64_t j, int64_t k) { return k < nw ? cap_b(j, k) : tube_at(j, nv - 1); };
  // The two poles follow all the rows, in the last two records.
  ShapePartRecord* pole_a = &m.records[rows * nu];
  ShapePartRecord* pole_b = pole_a + 1;
  auto put = [](ShapePartRecord* r, const Vec4& at, const Vec4& normal) {
    r->position = at;
    r->normal = normal;
    r->normal_offset = Vec4{};
    r->aux_vector = Vec4{};
  };
  // The rows include both ends of the tube, hence nv - 1; the columns close on themselves, hence
  // nu, as column nu would fall on column 0.
  const float q = (length * b) / float(nv - 1), angle_step = turn / float(nu);
  for (int64_t i = 0; i < nv; ++i) {
    const float z = float(std::fma(double(float(i)), double(q), -double(b)));
    const float r = profile_radius(z);
    for (int64_t j = 0; j < nu; ++j) {
      const float angle = float(j) * angle_step, c = shape_cos(angle), sn = shape_sin(angle);
      // The mesh takes the radial direction on the tube whatever radial_normals says.
      put(tube_at(j, i), Vec4{r * c, r * sn, z, 1.0f}, Vec4{c, sn, 0.0f, 0.0f});
    }
  }
  // Ring nw would stand at the cap's full angle, which is the tube's end row, so the rings stop
  // one step short of it.
  const float ring_step = (cap - c0) / float(nw);
  for (const bool upper : {false, true})
    for (int64_t k = 0; k < nw; ++k) {
      const float phi = float(std::fma(double(float(k)), double(ring_step), double(c0)));
      const float sp = shape_sin(phi), cp = upper ? shape_cos(phi) : -shape_cos(phi);
      for (int64_t j = 0; j < nu; ++j) {
        const float angle = float(j) * angle_step, c = shape_cos(angle), sn = shape_sin(angle);
        const Vec4 n{sp * c, sn * sp, cp, 0.0f};
        put(upper ? cap_b(j, k) : cap_a(j, k), Vec4{n.x * a, n.y * a, upper ? cp * a + b : cp * a - b, 1.0f}, n);
      }
    }
  put(pole_a, Vec4{0.0f, 0.0f, -b - a, 0.0f}, Vec4{0.0f, 0.0f, t.default_normal_z, 0.0f});
  put(pole_b, Vec4{0.0f, 0.0f, a + b, 0.0f}, Vec4{0.0f, 0.0f, 1.0f, 0.0f});
  pole_a->weight = pole_b->weight = 1.0f;

  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, tube_at, nu, nv, true);
  mesh_column_links(link, tube_at, nu, nv);
  mesh_row_links(link, cap_a, nu, nw, true);
  // One row more than the cap has, so that its last ring is tied to the tube's end row.
  mesh_column_links(link, cap_a_joined, nu, nw + 1);
  mesh_row_links(link, cap_b, nu, nw, true);
  mesh_column_links(link, cap_b_joined, nu, nw + 1);
  // Each cap's first ring again, on no grid line.
  for (int64_t j = 0; j < nu; ++j) {
    mesh_link_put(link, cap_a(j, 0), cap_a((j + 1) % nu, 0), -1);
    mesh_link_put(link, cap_b(j, 0), cap_b((j + 1) % nu, 0), -1);
  }
  ShapeQuadRecord* cell = m.cells;
  const MeshCellPass rings{true, false, false};
  mesh_grid_cells(cell, tube_at, nu, nv, rings, kCellUsual);
  mesh_grid_cells(cell, cap_a_joined, nu, nw + 1, rings, kCellUsual);
  // This cap's rings run down toward the tube while the other cap's run up, so the corner order is
  // reversed to keep the cells facing the same way.
  mesh_grid_cells(cell, cap_b_joined, nu, nw + 1, rings, kCellReversed);
  // A fan cell is a quad with the pole in two corners, in effect a triangle. The two caps list
  // their corners in mirrored order, again for the facing.
  for (int64_t j = 0; j < nu; ++j) {
    *cell++ = ShapeQuadRecord{pole_a, pole_a, cap_a(j, 0), cap_a((j + 1) % nu, 0)};
    *cell++ = ShapeQuadRecord{cap_b((j + 1) % nu, 0), cap_b(j, 0), pole_b, pole_b};
  }
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind6::default_point(Vec4* out, int32_t index) {
  const float a = radius, h1 = sk::kCapsuleStartHeightA, h2 = sk::kCapsuleStartHeightB;
  const float t1 = sk::kCylinderStartAngleA, t2 = sk::kCylinderStartAngleB;
  const Vec4 z{0.0f, 0.0f, 1.0f, 0.0f};
  Vec4 q;
  // The unsigned cast sends a negative index to the default place, as it does 0 and anything above
  // 8.
  switch (uint32_t(index)) {
    case 1: q = Vec4{0.0f, a, h1, 0.0f}; break;
    case 2: q = Vec4{0.0f, a, h2, 0.0f}; break;
    case 3: q = vec4_rotated(Vec4{0.0f, a, 0.0f, 0.0f}, z, t1); break;
    case 4: q = vec4_rotated(Vec4{0.0f, a, 0.0f, 0.0f}, z, t2); break;
    case 5: q = vec4_rotated(Vec4{0.0f, a, h1, 0.0f}, z, t1); break;
    case 6: q = vec4_rotated(Vec4{0.0f, a, h1, 0.0f}, z, t2); break;
    case 7: q = vec4_rotated(Vec4{0.0f, a, h2, 0.0f}, z, t1); break;
    case 8: q = vec4_rotated(Vec4{0.0f, a, h2, 0.0f}, z, t2); break;
    default: q = Vec4{0.0f, a, 0.0f, 0.0f}; break;
  }
  // The places stand at the radius, not on the waist: the first settle
  // brings a body there onto the surface.
  *out = Vec4{q.x, q.y, q.z, 1.0f};
  return out;
}

}  // namespace vantor
