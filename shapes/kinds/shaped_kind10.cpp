/*
 * Places bodies, points, outline and mesh on a capsule's end domes. The nearest point of the axis
 * segment serves as the centre of the sphere that gives the normal, so placement also works on the
 * cylindrical part between the rims. Random and start points are made on a sphere about the
 * origin, then split between the domes by onto_dome. The mesh builder counts, allocates, fills,
 * links and hands out in that order, and a refusal returns before any output is written.
 */
#include "shapes/kinds/shaped_kind10.h"

#include <cmath>

#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// The axis segment's point nearest in z.
float axis_point(const ShapedKind10* k, float z) {
  // With h = 50, z = 30 gives 30 and so a horizontal normal, while z = 90 gives 50, the upper
  // dome's centre.
  const float h = k->axis_half_length;
  return z > h ? h : (z < -h ? -h : z);
}

// c has to be axis_point's result for this same p.
Vec4 axis_normal(const Vec4& p, float c) {
  const Vec4 off{p.x, p.y, p.z - c, 0.0f};
  Vec4 n;
  vec4_normalize_to(&n, &off);
  return n;
}

// A point of the sphere about the origin moved onto its dome: up by the
// axis half length above z = 0, down otherwise.
float onto_dome(float z, float h) { return z > 0.0f ? z + h : z - h; }

}  // namespace

ShapedKind10::ShapedKind10(const KindDefinition* definition, float spacing)
    : ShapedKind10(definition->kind_values[0], definition->kind_values[1], definition->kind_values[2], spacing) {
  // The delegated constructor takes no definition, so the scale is set here.
  def_scale = kind_definition_scale(definition);
}

ShapedKind10::ShapedKind10(float r, float cap, float h, float spacing)
    : radius(r), cap_start_angle(cap), axis_half_length(h), grid_spacing(spacing) {
  // Only z grows by the axis half length, as the poles lie at h + r.
  bounds = Vec4{r, r, r + h, 0.0f};
}

ShapedKind10::~ShapedKind10() { kind_base_destroy(this); }

int32_t ShapedKind10::get_kind() const { return kKind10Word; }

Vec4* ShapedKind10::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = axis_normal(*p, axis_point(this, p->z));
  return out;
}

void ShapedKind10::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  // c comes from the old z and is kept through the move. With radius 100, h = 50 and height 10,
  // (30, 0, 90) has n = (0.6, 0, 0.8) and lands at (66, 0, 138).
  const float c = axis_point(this, p->z);
  const Vec4 n = axis_normal(*p, c);
  const float b = radius + height;
  *p = Vec4{b * n.x, b * n.y, c + b * n.z, 1.0f + b * n.w};
  settle_tangents(&n, d, v);
}

float ShapedKind10::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  // The qualified name reaches the shared function; a plain call would find this member instead.
  return vantor::make_tangent(this, point, vector, hint);
}

int32_t ShapedKind10::keep_disc_inside(Vec4* p, Vec4* q, int32_t*, float r) {
  const float h = axis_half_length;
  // The comparison is strict, so touching the rim plane is no contact. With h = 50 and r = 5, z =
  // 52 reaches down to 47 and moves to 55, where it rests.
  if (!(p->z < 0.0f) && p->z - r < h) {
    p->z = h + r;
    *q = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    return true;
  }
  // Without this exit an upper circle clear of its rim would pass the next test and be thrown to
  // the lower dome.
  if (p->z > 0.0f) return false;
  if (p->z + r > -h) {
    p->z = -h - r;
    *q = Vec4{0.0f, 0.0f, shape_tuning().default_normal_z, 0.0f};
    return true;
  }
  return false;
}

Vec4* ShapedKind10::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // Both draws advance the shared generator, so swapping them would give another point from the
  // same state.
  const float azimuth = (float(mt19937_next(g)) * t.draw_to_fraction) * sk::kDomeTurnAngle;
  // Equal steps in z cut equal areas from a sphere, so an even cosine spreads the points evenly;
  // an even polar angle would crowd the poles.
  const float u = std::fma(float(mt19937_next(g)), t.random_scale, -1.0f);
  const float polar = float(std::acos(double(u)));
  const float s = shape_sin(polar) * radius;
  *out = Vec4{shape_cos(azimuth) * s, shape_sin(azimuth) * s, onto_dome(radius * shape_cos(polar), axis_half_length),
              1.0f};
  return out;
}

void ShapedKind10::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float step = sk::kDomeTurnAngle * sk::kDomeEdgeStep, m = shape_tuning().halving, r = radius;
  for (const float zr : {axis_half_length, -axis_half_length}) {
    // Each later start is a copy of the previous end, so neighbouring edges meet exactly.
    Vec4 from{r, 0.0f, zr, 1.0f};
    for (int32_t i = 1; i <= sk::kDomeOutlineSteps; ++i) {
      const float a = float(i) * step;
      ShapeEdgeRecord e;
      e.start = from;
      e.end = Vec4{r * shape_cos(a), r * shape_sin(a), zr, 1.0f};
      // z is left at zero, so the normal is horizontal and points away from the axis on both rims.
      Vec4 mid{m * (e.start.x + e.end.x), m * (e.start.y + e.end.y), 0.0f, 0.0f};
      if (i == 1) {
        vec4_normalize(&mid);
      } else {
        const float l = std::sqrt(mid.y * mid.y + mid.x * mid.x);
        // A midpoint almost on the axis stays unscaled, which avoids dividing by a length near
        // zero.
        if (l > sk::kMidpointEpsilon) {
          const float k = 1.0f / l;
          mid = v4_mul(mid, k);
        }
      }
      e.normal = mid;
      from = e.end;
      edge_record_push_back(list, &e);
    }
  }
}

void ShapedKind10::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float r = radius, c0 = cap_start_angle, h = axis_half_length, s = grid_spacing;
  const float turn = sk::kDomeTurnAngle, rim = sk::kDomeRimAngle, step = mesh_block_size_inv;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind10Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  const int64_t nu = int64_t(mesh_coarse_ceil(sk::kRingCountFactor * (r * ((turn / s) * step)))) * sub;
  const float arc = float(std::fma(double(rim), double(r), -double(c0)));
  const int64_t nv = int64_t(mesh_coarse_ceil(((arc / s) * step) * sk::kRingCountFactor)) * sub;
  // At least two rings are needed because the polar step divides by nv - 1.
  if (nu < 1 || nv < 2) return mesh_refusal_log(kKind10Word, kMeshTooFewPoints);
  if (nu > sk::kMeshRecordLimit || nv > sk::kMeshRecordLimit) return mesh_refusal_log(kKind10Word, kMeshTooLarge);
  const int64_t dome = nu * nv;
  MeshArrays m;
  // The totals match the passes below exactly. With nu = 8 and nv = 4, dome is 32: 68 points, 128
  // links (112 in the grids, 16 to the poles) and 80 cells (48 in the grids, 32 in the fans).
  const MeshRefusal why = mesh_arrays_allocate(2 * (dome + 2), 4 * dome, 2 * nu * (nv + 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind10Word, why);

  // Azimuth c is a column, ring r a row; the upper dome's rings run from
  // near its pole to the rim, the lower dome's from its rim toward its pole.
  auto up = [&](int64_t c, int64_t ring) { return &m.records[ring * nu + c]; };
  auto lo = [&](int64_t c, int64_t ring) { return &m.records[dome + ring * nu + c]; };
  ShapePartRecord* const upper_base = &m.records[2 * dome];
  ShapePartRecord* const lower_base = upper_base + 1;
  ShapePartRecord* const top = upper_base + 2;
  ShapePartRecord* const bottom = upper_base + 3;
  auto put = [](ShapePartRecord* p, const Vec4& at, const Vec4& normal, float weight) {
    p->position = at;
    p->normal = normal;
    p->normal_offset = Vec4{};
    p->aux_vector = Vec4{};
    p->weight = weight;
  };
  const float polar_step = (rim - c0) / float(nv - 1), azimuth_step = turn / float(nu);
  for (const bool upper : {true, false})
    for (int64_t ring = 0; ring < nv; ++ring) {
      // The lower dome carries on from the rim with the same step. For a rim at 90 degrees, a cap
      // start of 10 and five rings, the upper rings lie at 10 to 90 and the lower at 90 to 170.
      const float f = std::fma(float(ring), polar_step, upper ? c0 : rim);
      const float sf = shape_sin(f), cf = shape_cos(f);
      float w = std::fabs(cf) * t.edge_weight_slope;
      // The negated test also turns a NaN into 1.
      if (!(1.0f > w)) w = 1.0f;
      for (int64_t c = 0; c < nu; ++c) {
        const float th = float(c) * azimuth_step;
        const Vec4 n{sf * shape_cos(th), sf * shape_sin(th), cf, 0.0f};
        put(upper ? up(c, ring) : lo(c, ring), Vec4{r * n.x, r * n.y, upper ? r * cf + h : r * cf - h, 1.0f}, n, w);
      }
    }
  const float u = t.default_normal_z;
  put(upper_base, Vec4{0.0f, 0.0f, h, 1.0f}, Vec4{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f);
  put(lower_base, Vec4{0.0f, 0.0f, -h, 1.0f}, Vec4{0.0f, 0.0f, u, 0.0f}, 1.0f);
  put(top, Vec4{0.0f, 0.0f, h + r, 1.0f}, Vec4{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f);
  put(bottom, Vec4{0.0f, 0.0f, -h - r, 1.0f}, Vec4{0.0f, 0.0f, u, 0.0f}, 1.0f);

  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, up, nu, nv, true);
  mesh_column_links(link, up, nu, nv);
  mesh_row_links(link, lo, nu, nv, true);
  mesh_column_links(link, lo, nu, nv);
  ShapeQuadRecord* cell = m.cells;
  const MeshCellPass rings{true, false, false};
  // Rings follow a growing polar angle on both domes, so one corner order suits both.
  mesh_grid_cells(cell, up, nu, nv, rings, kCellReversed);
  mesh_grid_cells(cell, lo, nu, nv, rings, kCellReversed);
  // Each dome's pole side joined to its pole point on no grid line; four
  // closing fans in turn: the two poles and the two base centres.
  for (int64_t c = 0; c < nu; ++c) {
    mesh_link_put(link, up(c, 0), top, -1);
    mesh_link_put(link, lo(c, nv - 1), bottom, -1);
  }
  for (int64_t c = 0; c < nu; ++c) {
    // The remainder joins the last column to column 0. Each fan cell repeats its centre, making a
    // triangle in a four-corner record.
    const int64_t n = (c + 1) % nu;
    *cell++ = ShapeQuadRecord{up(n, 0), up(c, 0), top, top};
    *cell++ = ShapeQuadRecord{bottom, bottom, lo(c, nv - 1), lo(n, nv - 1)};
    *cell++ = ShapeQuadRecord{upper_base, upper_base, up(c, nv - 1), up(n, nv - 1)};
    *cell++ = ShapeQuadRecord{lo(n, 0), lo(c, 0), lower_base, lower_base};
  }
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind10::default_point(Vec4* out, int32_t index) {
  const float pa = sk::kDomeStartAngleA, pb = sk::kDomeStartAngleB;
  const Vec4 x_axis{1.0f, 0.0f, 0.0f, 0.0f}, z_axis{0.0f, 0.0f, 1.0f, 0.0f};
  float about_x = 0.0f, about_z = 0.0f;
  // The cast makes a negative index large, so it takes the default place, as do 0 and anything
  // above 8.
  switch (uint32_t(index)) {
    case 1: about_x = pa; break;
    case 2: about_x = pb; break;
    case 3: about_z = pa; break;
    case 4: about_z = pb; break;
    case 5: about_x = pa, about_z = pa; break;
    case 6: about_x = pa, about_z = pb; break;
    case 7: about_x = pb, about_z = pa; break;
    case 8: about_x = pb, about_z = pb; break;
    default: *out = Vec4{0.0f, radius, -axis_half_length, 1.0f}; return out;
  }
  // Cases 3 and 4 turn only about z and keep q.z at 0, which onto_dome sends to the lower rim.
  Vec4 q{0.0f, radius, 0.0f, 0.0f};
  if (about_x != 0.0f) q = vec4_rotated(q, x_axis, about_x);
  if (about_z != 0.0f) q = vec4_rotated(q, z_axis, about_z);
  *out = Vec4{q.x, q.y, onto_dome(q.z, axis_half_length), 1.0f};
  return out;
}

}  // namespace vantor
