/*
 * Models a strip along the x axis whose cross line turns about that axis in proportion to x, and
 * answers queries, outlines and meshes for it. Everything goes through flat strip coordinates:
 * strip_point turns an x and a y into a place on the twisted surface, and the normal comes from x
 * alone. Both constructors must run frame, which sets the twist rate and bounds that the other
 * methods rely on. Unlike a closed surface it has a border, so bodies are also kept off its ends
 * and rims.
 */
#include "shapes/kinds/shaped_kind4.h"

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

// The half length goes through a check for a positive value because frame divides by it. The twist
// is scaled here before it reaches frame, whereas the other constructor takes a twist that is
// already in the final unit.
ShapedKind4::ShapedKind4(const KindDefinition* definition, float spacing)
    : half_length(kind_dimension_positive(kind_definition_name(definition), "half length",
                                          definition->kind_values[0])),
      half_width(definition->kind_values[1]),
      grid_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  frame(definition->kind_values[2] * shape_tuning().kind_scale_factor);
}

ShapedKind4::ShapedKind4(float length, float width, float twist, float spacing)
    : half_length(length), half_width(width), grid_spacing(spacing) {
  frame(twist);
}

void ShapedKind4::frame(float twist) {
  twist_rate = twist / (sk::kStripLengthFactor * half_length);
  // The cross line can turn towards y or z, so the larger half size is used on every axis.
  const float m = half_length > half_width ? half_length : half_width;
  bounds = Vec4{m, m, m, 0.0f};
}

ShapedKind4::~ShapedKind4() { kind_base_destroy(this); }

int32_t ShapedKind4::get_kind() const { return kKind4Word; }

Vec4* ShapedKind4::strip_point(Vec4* out, float x, float y) const {
  // At a turn of 0 the point is (x, y, 0); at a quarter turn it is (x, 0, y).
  const float t = twist_rate * x;
  *out = Vec4{x, y * shape_cos(t), y * shape_sin(t), 1.0f};
  return out;
}

Vec4* ShapedKind4::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  // All points across the strip at one x share this normal. It has no x component, so moving along
  // it leaves the twist angle unchanged.
  const float t = twist_rate * p->x;
  *out = Vec4{0.0f, -shape_sin(t), shape_cos(t), 0.0f};
  return out;
}

void ShapedKind4::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint, float height) {
  Vec4 n;
  surface_normal_at(&n, p, hint);
  // The dot product is p's present height over the cross line, so the move can go either way: from
  // height 2 to a wanted 0.5, g is -1.5.
  const float g = height - vec4_dot(*p, n);
  *p = Vec4{p->x + g * n.x, p->y + g * n.y, p->z + g * n.z, p->w + g * n.w};
  settle_tangents(&n, d, v);
}

float ShapedKind4::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

int32_t ShapedKind4::keep_disc_inside(Vec4* p, Vec4* push, int32_t*, float radius) {
  const float a = half_length, b = half_width;
  *push = Vec4{};
  bool moved = false;
  // The ends come before the rims because the twist at the corrected x decides which way the rims
  // lie. With half length 10 and radius 1, an x of 9.5 reaches 10.5 and is put back to 9.
  if (p->x - radius < -a) {
    p->x = radius - a;
    push->x = 1.0f;
    moved = true;
  } else if (p->x + radius > a) {
    p->x = a - radius;
    push->x = shape_tuning().default_normal_z;
    moved = true;
  }
  Vec4 n;
  int32_t hint = -1;
  surface_normal_at(&n, p, &hint);
  // The unit direction across the strip, at right angles to the normal and to x; y is the place
  // along it. With half width 4 and radius 1, a y of -3.5 reaches -4.5, so the target is -3. The
  // height along the normal is kept.
  const Vec4 across{0.0f, n.z, -n.y, 0.0f};
  const float y = vec4_dot(*p, across);
  float to = 0.0f, sign = 0.0f;
  if (y - radius < -b) {
    to = radius - b, sign = 1.0f;
  } else if (y + radius > b) {
    to = b - radius, sign = -1.0f;
  } else {
    return moved;
  }
  // Off the strip's middle line first, then out to the radius from the rim.
  *p = Vec4{p->x - y * across.x, p->y - y * across.y, p->z - y * across.z, p->w - y * across.w};
  *p = Vec4{p->x + to * across.x, p->y + to * across.y, p->z + to * across.z, p->w + to * across.w};
  *push = Vec4{push->x + sign * across.x, push->y + sign * across.y, push->z + sign * across.z,
               push->w + sign * across.w};
  // Only needed where an end and a rim both pushed: (1, 0, 0) plus a unit cross direction has a
  // length of about 1.41.
  if (moved) vec4_normalize(push);
  return true;
}

Vec4* ShapedKind4::random_point(Vec4* out) {
  const float scale = shape_tuning().random_scale;
  RandomMt19937* g = &game_random();
  const float s1 = std::fma(float(mt19937_next(g)), scale, -1.0f);
  const float s2 = std::fma(float(mt19937_next(g)), scale, -1.0f);
  // The first draw sets the place across the strip and the second the place along it.
  return strip_point(out, half_length * s2, half_width * s1);
}

void ShapedKind4::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float a = half_length, b = half_width, m = shape_tuning().halving;
  const float gx = sk::kStripEdgeStep * a, gy = sk::kStripEdgeStep * b;
  int32_t hint = -1;  // one hint for every query
  // The normal is taken at the middle of the chord, and only the x of that middle affects it.
  auto push = [&](float x0, float y0, float x1, float y1) {
    ShapeEdgeRecord e;
    strip_point(&e.start, x0, y0);
    strip_point(&e.end, x1, y1);
    const Vec4 mid{m * (e.start.x + e.end.x), m * (e.start.y + e.end.y), m * (e.start.z + e.end.z), 1.0f};
    surface_normal_at(&e.normal, &mid, &hint);
    edge_record_push_back(list, &e);
  };
  for (int32_t k = 1; k <= sk::kStripOutlineSteps; ++k) {
    // The long rims curve with the twist, so they are followed in short straight pieces. Each step
    // adds one piece to each of the four sides, and the directions run clockwise round the strip
    // as seen from the side the normal faces.
    const float x0 = float(k - 1) * gx - a, x1 = float(k) * gx - a;
    const float y0 = float(k - 1) * gy - b, y1 = float(k) * gy - b;
    push(x1, -b, x0, -b);
    push(x0, b, x1, b);
    push(-a, y0, -a, y1);
    push(a, y1, a, y0);
  }
}

void ShapedKind4::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float a = half_length, b = half_width, s = grid_spacing, e = sk::kStripLengthFactor;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind4Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  const float k = mesh_block_size_inv / s;
  const int64_t nx = int64_t(mesh_coarse_ceil(e * (a * k))) * sub;
  const int64_t ny = int64_t(mesh_coarse_ceil(e * (b * k))) * sub;
  // Two points each way are the least that work, as the steps divide by nx - 1 and ny - 1.
  if (nx < 2 || ny < 2) return mesh_refusal_log(kKind4Word, kMeshTooFewPoints);
  if (nx > sk::kMeshRecordLimit || ny > sk::kMeshRecordLimit) return mesh_refusal_log(kKind4Word, kMeshTooLarge);
  MeshArrays m;
  // An open grid has one link fewer than points in each line: 8 by 4 points give 28 + 24 = 52
  // links and 21 cells.
  const MeshRefusal why = mesh_arrays_allocate(nx * ny, ny * (nx - 1) + nx * (ny - 1), (nx - 1) * (ny - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind4Word, why);

  // Column j along x, row i across: point i * nx + j.
  auto at = [&](int64_t j, int64_t i) { return &m.records[i * nx + j]; };
  const float dx = e * a / float(nx - 1), dy = e * b / float(ny - 1);
  int32_t hint = -1;
  for (int64_t i = 0; i < ny; ++i)
    for (int64_t j = 0; j < nx; ++j) {
      const float x = float(j) * dx - a, y = float(i) * dy - b;
      ShapePartRecord* p = at(j, i);
      strip_point(&p->position, x, y);
      surface_normal_at(&p->normal, &p->position, &hint);
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      // The larger of the two fractions tells how near the point is to the border. At x = 0.75 a
      // and y = 0.5 b it is 0.75, so the weight is a quarter of the slope; it falls to about 0 on
      // the border and is capped at 1 inside.
      const float ex = std::fabs(x) / a, ey = std::fabs(y) / b;
      const float w = t.edge_weight_slope * (1.0f - (ex > ey ? ex : ey));
      p->weight = w < 1.0f ? w : 1.0f;
    }
  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, nx, ny, false);
  mesh_column_links(link, at, nx, ny);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, nx, ny, MeshCellPass{}, kCellUsual);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind4::default_point(Vec4* out, int32_t index) {
  // The table's x and y are read as strip coordinates, so the start point lies on the twisted
  // surface.
  const Vec4 at = start_table_place(index, kSolidStartTable);
  return strip_point(out, at.x, at.y);
}

}  // namespace vantor
