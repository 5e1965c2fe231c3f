/*
 * Handles a flat regular polygon whose corners lie on a circle, and supplies the point-to-line
 * helper that the four-sided kind also uses for its walls. The wall test and the edge records take
 * the outline from corner(), while the mesh and the random points work out the same angles
 * themselves, so angle_offset and the turn per side must stay alike in them. The mesh is built in
 * sectors, one to a side, and closed by a fan round the centre.
 */
#include "shapes/kinds/shaped_kind17.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

int32_t sides_of(const KindDefinition* definition) {
  // The count is read as an integer word, unlike the radii. Limiting it here, before the member is
  // set, means the methods that divide by it see only the kept value.
  const int32_t n = int32_t(kind_value_word(definition, 0));
  const int32_t kept = std::clamp(n, sk::kPolygonSidesLeast, sk::kPolygonSidesMost);
  if (kept != n) spdlog::warn(sk::kMsgSidesRefused, kind_definition_name(definition), n, kept);
  return kept;
}

}  // namespace

// Projects p onto the endless line through a and b; t is not held to 0 to 1. For a = (0, 0), b =
// (4, 0) and p = (6, 3), t = 24 / 16 = 1.5 and the result (6, 0) lies beyond b. The points a and b
// must differ, since their squared distance is the divisor.
Vec4* line_nearest_point(Vec4* out, const Vec4* a, const Vec4* b, const Vec4* p) {
  const Vec4 d = v4_sub(*b, *a);
  const Vec4 e = v4_sub(*p, *a);
  const float t = vec4_dot(e, d) / vec4_dot(d, d);
  *out = Vec4{a->x + t * d.x, a->y + t * d.y, a->z + t * d.z, a->w + t * d.w};
  return out;
}

ShapedKind17::ShapedKind17(const KindDefinition* definition, float spacing)
    : segments(sides_of(definition)),
      outer_radius(definition->kind_values[1]),
      inner_radius(definition->kind_values[2]),
      angle_offset(definition->kind_values[3] * shape_tuning().kind_scale_factor),
      grid_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{outer_radius, outer_radius, 0.0f, 0.0f};
}

ShapedKind17::~ShapedKind17() { kind_base_destroy(this); }

int32_t ShapedKind17::get_kind() const { return kKind17Word; }

Vec4 ShapedKind17::corner(int32_t k) const {
  const float a = angle_offset + float(k) * (sk::polygon_angle_range / float(segments));
  return Vec4{outer_radius * shape_cos(a), outer_radius * shape_sin(a), 0.0f, 1.0f};
}

int32_t ShapedKind17::keep_disc_inside(Vec4* p, Vec4* push, int32_t*, float radius) {
  *push = Vec4{};
  bool hit = false;
  Vec4 from = corner(0);
  // A side sees the position as the sides before it left it, so near a corner two pushes follow
  // each other and the order of the sides affects the result.
  for (int32_t k = 1; k <= segments; ++k) {
    const Vec4 to = corner(k);
    Vec4 q, n;
    line_nearest_point(&q, &from, &to, p);
    // The side turned a quarter circle to the left, which is inward because the corners run
    // counter-clockwise: from (1, 0) to (0, 1) it gives (-1, -1).
    const Vec4 inward{from.y - to.y, to.x - from.x, 0.0f, 0.0f};
    vec4_normalize_to(&n, &inward);
    const Vec4 off = v4_sub(*p, q);
    if (vec4_dot(n, off) < radius) {
      // Back inside across the side, at the body's own height.
      p->x = q.x + radius * n.x;
      p->y = q.y + radius * n.y;
      *push = v4_add(*push, n);
      hit = true;
    }
    from = to;
  }
  if (hit) {
    const float l = std::sqrt(vec4_dot(*push, *push));
    // Normals of opposite sides can cancel when the disc is too large for the field; the sum is
    // then kept as it is, not divided by almost nothing.
    if (l > sk::kPushEpsilon) {
      const float k = 1.0f / l;
      *push = v4_mul(*push, k);
    }
  }
  return hit;
}

Vec4* ShapedKind17::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  const float angle = (float(mt19937_next(g)) * t.draw_to_fraction) * sk::polygon_angle_range;
  const float x = ((angle - angle_offset) * float(segments)) * sk::polygon_angle_range_inv;
  // x counts sides from the first corner. Taking off its floor keeps the fraction in 0 to 1 even
  // for angles below angle_offset, as -0.25 gives 0.75. The result is 0 at the middle of a side
  // and grows in size toward either corner.
  const float along = ((x - std::floor(x)) - t.halving) * sk::kSideFractionFactor;
  const float apothem = shape_cos(sk::kPolygonSideAngle / float(segments)) * outer_radius;
  const float a = std::fabs(along);
  const float rho = apothem * (1.0f - a) + a * outer_radius;
  // The square root evens out the density along the ray; without it points would crowd round the
  // centre.
  const float r = float(std::sqrt(double(float(mt19937_next(g)) * t.draw_to_fraction))) * rho;
  *out = Vec4{r * shape_cos(angle), r * shape_sin(angle), 0.0f, 1.0f};
  return out;
}

void ShapedKind17::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  for (int32_t k = 1; k <= segments; ++k) {
    ShapeEdgeRecord e;
    // Runs from the higher corner to the lower, opposite to the wall test. Neighbouring edges
    // compute their shared corner from the same index, so the ends match exactly.
    e.start = corner(k);
    e.end = corner(k - 1);
    e.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    edge_record_push_back(list, &e);
  }
}

void ShapedKind17::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const float h = grid_spacing, r_out = outer_radius, r_in = inner_radius;
  if (!mesh_spacing_usable(h)) return mesh_refusal_log(kKind17Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size, n = segments;
  const float half_side = shape_sin(sk::kPolygonSideAngle / float(segments));
  const int64_t rows = int64_t(mesh_coarse_ceil(mesh_block_size_inv * ((r_out - r_in) / h))) * sub;
  const int64_t per_side = int64_t(mesh_coarse_ceil(((mesh_block_size_inv / h) *
                                                     (sk::kSideLengthFactor * (half_side * r_out))) *
                                                    sk::kColumnFactor)) *
                           sub;
  if (rows < 2 || per_side < 1) return mesh_refusal_log(kKind17Word, kMeshTooFewPoints);
  if (rows > sk::kMeshRecordLimit || per_side > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind17Word, kMeshTooLarge);
  const int64_t cols = n * per_side, u = cols * rows;
  MeshArrays m;
  // Six sides of 4 columns with 4 rows give u = 96. Spoke links take 72, ring links 96 and the
  // repeated inner ring 24, together 192; 72 grid cells and 24 fan cells make 96.
  const MeshRefusal why = mesh_arrays_allocate(u + 1, 2 * u, u, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind17Word, why);

  // Column g = side * per_side + c runs out from the centre; the columns
  // wrap round from the last side to the first. The centre comes last.
  auto at = [&](int64_t g, int64_t i) { return &m.records[g * rows + i]; };
  ShapePartRecord* centre = &m.records[u];
  const float step_radius = (r_out - r_in) / float(rows - 1);
  const float turn = sk::polygon_angle_range / float(segments);
  for (int64_t j = 0; j < n; ++j) {
    const float a0 = angle_offset + float(j) * turn, a1 = angle_offset + float(j + 1) * turn;
    const float c0 = shape_cos(a0), s0 = shape_sin(a0), c1 = shape_cos(a1), s1 = shape_sin(a1);
    Vec4 side;
    const Vec4 outward{s1 - s0, -(c1 - c0), 0.0f, 0.0f};
    vec4_normalize_to(&side, &outward);
    const Vec4 first{r_out * c0, r_out * s0, 0.0f, 1.0f}, last{r_out * c1, r_out * s1, 0.0f, 1.0f};
    for (int64_t c = 0; c < per_side; ++c) {
      // f stops short of 1 because the far corner is the next side's first column. The blend
      // follows the straight side, not the circle: between corners (2, 0) and (0, 2), f = 0.5
      // gives (1, 1) on the outermost row.
      const float f = float(c) / float(per_side);
      const float gx = (1.0f - f) * c0 + f * c1, gy = (1.0f - f) * s0 + f * s1;
      for (int64_t i = 0; i < rows; ++i) {
        ShapePartRecord* p = at(j * per_side + c, i);
        const float r = r_in + float(i) * step_radius;
        p->position = Vec4{r * gx, r * gy, 0.0f, 1.0f};
        p->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
        p->normal_offset = Vec4{};
        p->aux_vector = Vec4{};
        Vec4 q;
        line_nearest_point(&q, &first, &last, &p->position);
        const Vec4 off = v4_sub(q, p->position);
        // Uses the distance to the sector's own side as a length, not as a share of the radius, so
        // the band of reduced weight along the border has the same width in a large polygon as in
        // a small one.
        const float w = sk::kPolygonEdgeWeight * std::fabs(vec4_dot(side, off));
        p->weight = w < 1.0f ? w : 1.0f;
      }
    }
  }
  centre->position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  centre->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  centre->normal_offset = Vec4{};
  centre->aux_vector = Vec4{};
  // Set outright, not from the distance to a side, so the centre has full weight even in a very
  // small polygon.
  centre->weight = 1.0f;

  ShapeLinkRecord* link = m.links;
  mesh_column_links(link, at, cols, rows);
  // Side by side, ring by ring along the side's columns, the last column on
  // to the next side's first.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t c = 0; c < per_side; ++c) {
        const int64_t g = j * per_side + c;
        mesh_link_put(link, at(g, i), at((g + 1) % cols, i), i);
      }
  // The innermost ring again, on no grid line.
  for (int64_t g = 0; g < cols; ++g) mesh_link_put(link, at(g, 0), at((g + 1) % cols, 0), -1);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, cols, rows, MeshCellPass{true, false, true}, kCellSpokeTurn);
  mesh_fan_cells(cell, at, cols, 0, centre, 0);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind17::default_point(Vec4* out, int32_t index) { return table_default_point(out, index); }

}  // namespace vantor
