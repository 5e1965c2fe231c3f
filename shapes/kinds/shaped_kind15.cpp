/*
 * Treats the cap as part of a sphere: the constructor turns the rim radius and cap height into a
 * sphere radius and centre height, and normals, placement, the rim limit, random points and the
 * mesh work from these with polar angles measured from +z at that centre. The derived fields are
 * computed once, so changing the rim radius or cap height afterwards would leave them out of step.
 */
#include "shapes/kinds/shaped_kind15.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

constexpr Vec4 kZ{0.0f, 0.0f, 1.0f, 0.0f};

// The point of the sphere at the polar angle and azimuth, its z kept above
// the centre's height whatever the angle.
Vec4 cap_point(const ShapedKind15* k, float polar, float azimuth) {
  const float r = k->sphere_radius, s = shape_sin(polar);
  return Vec4{(r * s) * shape_cos(azimuth), (s * r) * shape_sin(azimuth),
              std::fma(r, std::fabs(shape_cos(polar)), k->sphere_centre_z), 1.0f};
}

}  // namespace

ShapedKind15::ShapedKind15(const KindDefinition* definition, float spacing)
    : rim_radius(definition->kind_values[0]),
      cap_height(kind_dimension_positive(kind_definition_name(definition), "cap height",
                                         definition->kind_values[1])),
      top_radius(definition->kind_values[2]),
      mesh_spacing(spacing) {
  const ShapeTuning& t = shape_tuning();
  def_scale = kind_definition_scale(definition);
  const float g = rim_radius, h = cap_height, apex = h * t.halving;
  bounds = Vec4{g, g, apex, 0.0f};
  // The cap height is a divisor here, hence its check in the initialiser list. With halving 0.5
  // and span factor 2, a rim radius of 4 and a cap height of 2 give apex 1, radius 20 / 4 = 5 and
  // centre height -4. A rim point at height -1 is then (4, 0, 3) from the centre, again 5 long.
  sphere_radius = std::fma(g, g, h * h) / (t.span_factor * h);
  sphere_centre_z = apex - sphere_radius;
}

ShapedKind15::~ShapedKind15() { kind_base_destroy(this); }

int32_t ShapedKind15::get_kind() const { return kKind15Word; }

float ShapedKind15::rim_angle() const {
  const Vec4 v{rim_radius, 0.0f, std::fma(cap_height, sk::kRimHeightFactor, -sphere_centre_z), 0.0f};
  return vec_angle_between(&v, &kZ);
}

float ShapedKind15::top_angle() const {
  // Aims at a point on the rim's level, not on the sphere. A top radius equal to the rim radius
  // therefore gives exactly rim_angle() and leaves the mesh no sweep.
  const Vec4 v{top_radius, 0.0f, std::fma(cap_height, sk::kRimHeightFactor, -sphere_centre_z), 0.0f};
  return vec_angle_between(&v, &kZ);
}

Vec4* ShapedKind15::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = Vec4{p->x, p->y, p->z - sphere_centre_z, 0.0f};
  vec4_normalize_eps(out);
  return out;
}

void ShapedKind15::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint, float height) {
  Vec4 n;
  // The body moves along its own ray from the sphere's centre, so the normal taken at the old
  // position still holds at the new one and can serve settle_tangents.
  surface_normal_at(&n, p, hint);
  const float t = float(double(sphere_radius) + double(height));
  *p = Vec4{t * n.x, t * n.y, t * n.z + sphere_centre_z, 1.0f + t * n.w};
  settle_tangents(&n, d, v);
}

float ShapedKind15::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint, vec4_normalize_eps);
}

int32_t ShapedKind15::keep_disc_inside(Vec4* p, Vec4* n, int32_t*, float radius) {
  Vec4 u{p->x, p->y, p->z - sphere_centre_z, p->w - 1.0f};
  if (vec4_normalize_eps(&u) == 0.0f) return false;
  const float r = sphere_radius;
  // The half angle the disc fills, seen from the centre, comes off the rim angle, so its edge and
  // not its middle stops at the rim. For sphere radius 5, rim angle 53.1 degrees and disc radius 1
  // it is atan(1 / 5) = 11.3, and the limit is 41.8.
  const Vec4 span{radius, 0.0f, r, 0.0f};
  const float most = float(double(rim_angle()) - double(vec_angle_between(&span, &kZ)));
  Vec4 axis{-u.y, u.x, 0.0f, 0.0f};
  if (sk::kAxisEpsilon > vec4_normalize_eps(&axis)) return false;
  const float polar = vec_angle_between(&kZ, &u);
  // Written as a negation so that a NaN angle also leaves the body alone.
  if (!(most < polar)) return false;
  // The reversed axis and kClampRotationSign work as a pair to turn +z into the body's own
  // half-plane; changing one alone would put the body on the far side of the apex.
  const Vec4 back{-axis.x, -axis.y, -axis.z, -axis.w};
  Mat44 m;
  rotation_from_axis_angle(&m, &back, most * sk::kClampRotationSign);
  Vec4 q;
  vec4_transform_mat4(&q, &kZ, &m);
  *p = Vec4{r * q.x, r * q.y, r * q.z + sphere_centre_z, r * q.w + 1.0f};
  Vec4 t{std::fma(axis.z, q.y, -axis.y * q.z), std::fma(axis.x, q.z, -axis.z * q.x),
         std::fma(axis.y, q.x, -axis.x * q.y), 0.0f};
  vec4_normalize_eps(&t);
  *n = t;
  return true;
}

Vec4* ShapedKind15::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  const float azimuth = (float(mt19937_next(g)) * t.draw_to_fraction) * sk::kCapTurn;
  const float f2 = float(mt19937_next(g)) * t.draw_to_fraction;
  const float polar = float(double(f2) * double(rim_angle()));
  *out = cap_point(this, polar, azimuth);
  return out;
}

void ShapedKind15::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const ShapeTuning& t = shape_tuning();
  const float step = sk::kCapTurn * t.edge_step_factor, g = rim_radius;
  const float y_rim = cap_height * sk::kRimHeightFactor;
  // Each edge starts where the one appended before it ends, whatever the
  // list held before the call.
  Vec4 start{g, 0.0f, y_rim, 1.0f};
  // Edge k covers the angles from (k - 1) * step to k * step. The last end is computed, not copied
  // from the first start, so the ring closes to within rounding.
  for (int32_t k = 1; k <= sk::kDiscOutlineEdges; ++k) {
    const float angle = float(k) * step;
    ShapeEdgeRecord e;
    e.start = start;
    e.end = Vec4{g * shape_cos(angle), shape_sin(angle) * g, y_rim, 1.0f};
    Vec4 mid{t.halving * (e.end.x + e.start.x), t.halving * (e.end.y + e.start.y), 0.0f, 0.0f};
    if (k == 1) {
      vec4_normalize(&mid);
    } else {
      const float l = std::sqrt(mid.x * mid.x + mid.y * mid.y);
      if (l > sk::kEdgeNormalEpsilon) {
        mid.x *= 1.0f / l;
        mid.y *= 1.0f / l;
      }
    }
    e.normal = mid;
    start = e.end;
    edge_record_push_back(list, &e);
  }
}

void ShapedKind15::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float s = mesh_spacing, r = sphere_radius;
  // A refusal returns before the out parameters are written, so the caller must have set them
  // beforehand.
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind15Word, kMeshBadSpacing);
  const float top = top_angle(), rim = rim_angle();
  const float sweep = float(double(rim) - double(top));
  const float inv = mesh_block_size_inv;
  const int64_t sub = mesh_block_size;
  const int64_t na = int64_t(mesh_coarse_ceil((((sk::kCapTurn / s) * inv) * rim_radius) * sk::kCapDensity)) * sub;
  const int64_t nr = int64_t(mesh_coarse_ceil((inv * ((r * sweep) / s)) * sk::kCapDensity)) * sub;
  if (na < 1 || nr < 2) return mesh_refusal_log(kKind15Word, kMeshTooFewPoints);
  if (na > sk::kMeshRecordLimit || nr > sk::kMeshRecordLimit) return mesh_refusal_log(kKind15Word, kMeshTooLarge);
  MeshArrays m;
  // Ring links take na * nr, meridian links na * (nr - 1) and the repeated top ring na. For na = 8
  // and nr = 4 that is 32 + 24 + 8 = 64 links, and 24 grid cells with 8 fan cells make 32.
  const MeshRefusal why = mesh_arrays_allocate(na * nr + 1, 2 * na * nr, na * nr, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind15Word, why);

  // Meridian j is a column, ring i a row; the apex comes last.
  auto at = [&](int64_t j, int64_t i) { return &m.records[i * na + j]; };
  ShapePartRecord* apex = &m.records[na * nr];
  const float step_azimuth = sk::kCapTurn / float(na);
  const float step_polar = sweep / float(nr - 1);
  const float k = float(1.0 / double(rim));
  for (int64_t i = 0; i < nr; ++i) {
    const float polar = std::fma(float(i), step_polar, top);
    // Falls from 1 at the apex to 0 at the rim: three quarters of the way down it is 0.25, then
    // scaled and capped at 1. It depends on the polar angle alone, so a ring shares one weight.
    const float v = -std::fma(polar, k, -1.0f);
    float w = (v > 0.0f ? v : 0.0f) * t.weight_scale;
    if (!(w < 1.0f)) w = 1.0f;
    const float sp = shape_sin(polar), cp = shape_cos(polar);
    for (int64_t j = 0; j < na; ++j) {
      const float azimuth = float(j) * step_azimuth;
      ShapePartRecord* p = at(j, i);
      p->normal = Vec4{sp * shape_cos(azimuth), sp * shape_sin(azimuth), cp, 0.0f};
      p->position = Vec4{p->normal.x * r, p->normal.y * r, cp * r + sphere_centre_z, 1.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      p->weight = w;
    }
  }

  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, na, nr, true);
  mesh_column_links(link, at, na, nr);
  // The top ring again, on no grid line.
  for (int64_t j = 0; j < na; ++j) mesh_link_put(link, at(j, 0), at((j + 1) % na, 0), -1);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, na, nr, MeshCellPass{true, false, false}, kCellReversed);
  apex->position = Vec4{0.0f, 0.0f, cap_height * t.halving, 0.0f};
  apex->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  apex->normal_offset = Vec4{};
  apex->aux_vector = Vec4{};
  apex->weight = 1.0f;
  mesh_fan_cells(cell, at, na, 0, apex, 0);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind15::default_point(Vec4* out, int32_t index) {
  const float a = sk::kCapStartAngleA, b = sk::kCapStartAngleB;
  static constexpr float kNone = 0.0f;
  float polar = kNone, azimuth = kNone;
  // The cast turns negative indices into large ones, which reach the default. Cases 1 and 2 leave
  // the polar angle at 0, where the sine removes any effect of the azimuth.
  switch (uint32_t(index)) {
    case 1: azimuth = a; break;
    case 2: azimuth = b; break;
    case 3: polar = a; break;
    case 4: polar = b; break;
    case 5: polar = a, azimuth = a; break;
    case 6: polar = b, azimuth = a; break;
    case 7: polar = a, azimuth = b; break;
    case 8: polar = b, azimuth = b; break;
    default: break;
  }
  *out = cap_point(this, polar, azimuth);
  return out;
}

}  // namespace vantor
