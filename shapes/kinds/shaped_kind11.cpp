/*
 * Runs a field on the outside of an upright box wall with rounded vertical edges, whose upper and
 * lower rims can be notched along the straight sides. Nearly everything goes through
 * kind11_boundary_point, which moves a position onto the wall, and kind11_edge_profile, which
 * tells how far the rim is notched there. The members hand on to free functions that take the
 * shape. Placing a body leaves its height alone; limiting that is the work of
 * kind11_keep_disc_inside. The mesh builder stores the grid counts on the shape before adding or
 * finding points, because the point keys are made from them.
 */
#include "shapes/kinds/shaped_kind11.h"

#include <cmath>

#include "platform/maths/float_convert.h"
#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// Where (x, z) lies against the inner rectangle: bit 0 beyond +x, bit 1
// beyond -x, 0x10 beyond +z, 0x20 beyond -z.
int32_t region_of(float x, float z, float ix, float iz) {
  // The comparisons are strict, so a point exactly on the inner rectangle's border counts as
  // within it. One bit from each pair can be set at most, which leaves four sides, four corners
  // and 0.
  int32_t region = x > ix ? 1 : (x < -ix ? 2 : 0);
  region |= z > iz ? 0x10 : (z < -iz ? 0x20 : 0);
  return region;
}

}  // namespace

ShapedKind11::ShapedKind11(const KindDefinition* definition, float spacing)
    : half_width(definition->kind_values[0]),
      half_height(definition->kind_values[1]),
      half_depth(definition->kind_values[2]),
      corner_radius(definition->kind_values[3]),
      mesh_spacing(spacing),
      notch_depth(definition->kind_values[4]),
      edge_segments(kind_value_word(definition, 5) >> 16) {
  // The segment count is the upper half of the sixth value's word, read as bits and not as a
  // float.
  const float side = shape_tuning().span_factor, n = float(edge_segments);
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{half_width, half_height, half_depth, 0.0f};
  // The length of one notch segment: the side's straight part, without its rounded ends, shared
  // among the segments. With a count of zero and a positive straight part the step is infinite,
  // and kind11_edge_profile then returns 0, a rim without notches.
  edge_step_x = ((half_width - corner_radius) * side) / n;
  edge_step_z = ((half_depth - corner_radius) * side) / n;
}

ShapedKind11::~ShapedKind11() { kind_base_destroy(this); }

int32_t ShapedKind11::get_kind() const { return kKind11Word; }

// Returns how far into a notch the place lies: 0 where segments meet, rising evenly to its peak at
// the middle of a segment and falling back. folded reports the falling half, which
// kind11_keep_disc_inside needs to lean its normal the right way.
float kind11_edge_profile(const ShapedKind11* k, float x, float z, bool* folded) {
  const ShapeTuning& t = shape_tuning();
  const float r = k->corner_radius;
  const float dx = std::fabs(std::fabs(x) - k->half_width), dz = std::fabs(std::fabs(z) - k->half_depth);
  // The nearer side: on an x side the place along it is z.
  const float u = dx <= dz ? (z + (k->half_depth - r)) / k->edge_step_z : (x + (k->half_width - r)) / k->edge_step_x;
  *folded = false;
  // Beyond the straight part, on the rounded corners, the rim is flat.
  if (u < 0.0f || double(u) >= double(k->edge_segments)) return 0.0f;
  // u counts segments from the start of the straight part. With a step of 40 and a straight part
  // from -80 to 80, z = -50 gives u = 30 / 40 = 0.75, which lies past the middle and is mirrored
  // to 0.25.
  float f = u - float(double_to_int32_saturating(double(u)));
  if (f > t.halving) {
    f = 1.0f - f;
    *folded = true;
  }
  return t.span_factor * f;
}

// Moves (x, y, z) onto the wall and gives the outward normal there. y passes through unchanged
// unless want_profile is set, in which case it is limited to the notched rims. Sides replace one
// coordinate and keep the other; corners project onto the arc.
Vec4* kind11_boundary_point(const ShapedKind11* k, Vec4* out, float x, float y, float z, Vec4* normal,
                            bool want_profile, float* profile) {
  const float u = shape_tuning().default_normal_z;
  const float r = k->corner_radius, ix = k->half_width - r, iz = k->half_depth - r;
  int32_t region = region_of(x, z, ix, iz);
  if (region == 0) {
    // Out of the inner rectangle toward the corner of the quadrant.
    if (std::fabs(x) < 1.0f) x = x > 0.0f ? 1.0f : u;
    // Raising small values to a magnitude of 1 first means the scaling below reaches at least the
    // half width and half depth. With a positive corner radius, both coordinates then lie beyond
    // the inner rectangle and a corner region results.
    if (std::fabs(z) < 1.0f) z = z > 0.0f ? 1.0f : u;
    x = x * k->half_width;
    z = z * k->half_depth;
    region = region_of(x, z, ix, iz);
  }
  Vec4 at{x, y, z, 1.0f}, n{};
  switch (region) {
    case 1: at.x = k->half_width, n = Vec4{1.0f, 0.0f, 0.0f, 0.0f}; break;
    case 2: at.x = -k->half_width, n = Vec4{u, 0.0f, 0.0f, 0.0f}; break;
    case 0x10: at.z = k->half_depth, n = Vec4{0.0f, 0.0f, 1.0f, 0.0f}; break;
    case 0x20: at.z = -k->half_depth, n = Vec4{0.0f, 0.0f, u, 0.0f}; break;
    case 0x11: case 0x12: case 0x21: case 0x22: {
      // The arc's centre is the inner rectangle's corner. With ix = 80, iz = 60 and r = 20, (83,
      // 64) is (3, 4) away from it, so n is (0.6, 0, 0.8) and the point becomes x = 92, z = 76.
      const float cx = (region & 1) ? ix : -ix, cz = (region & 0x10) ? iz : -iz;
      const Vec4 off{x - cx, 0.0f, z - cz, 0.0f};
      vec4_normalize_to(&n, &off);
      at.x = cx + r * n.x;
      at.z = cz + r * n.z;
      break;
    }
    default:
      // Still inside: a corner radius that is not positive, or NaN.
      *out = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
      *normal = Vec4{};
      // This path does not write *profile, so callers set it to 0 beforehand.
      return out;
  }
  *profile = 0.0f;
  if (want_profile) {
    bool folded = false;
    const float t = kind11_edge_profile(k, x, z, &folded);
    *profile = t;
    // The notch cuts equally into both rims: a half height of 60, a notch depth of 10 and a
    // profile of 0.5 limit y to between -55 and 55.
    const float notch = k->notch_depth * t;
    if (at.y < notch - k->half_height) at.y = notch - k->half_height;
    if (at.y > k->half_height - notch) at.y = k->half_height - notch;
  }
  *out = at;
  *normal = n;
  return out;
}

// out must not be the same vector as p, because it is cleared before p is read.
Vec4* kind11_surface_normal_at(Vec4* out, const ShapedKind11* shape, const Vec4* p, int32_t*) {
  *out = Vec4{};
  Vec4 scratch;
  float profile = 0.0f;
  kind11_boundary_point(shape, &scratch, p->x, p->y, p->z, out, false, &profile);
  return out;
}

Vec4* ShapedKind11::surface_normal_at(Vec4* out, const Vec4* p, int32_t* hint) {
  return kind11_surface_normal_at(out, this, p, hint);
}

void kind11_place_on_surface(const ShapedKind11* shape, Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*,
                             float height) {
  Vec4 at, n{};
  float profile = 0.0f;
  // The profile is not asked for, so the body keeps its y even beyond a rim. The height is then
  // added along the wall's normal, which has no y part.
  kind11_boundary_point(shape, &at, p->x, p->y, p->z, &n, false, &profile);
  *p = Vec4{at.x + height * n.x, at.y + height * n.y, at.z + height * n.z, at.w + height * n.w};
  settle_tangents(&n, d, v);
}

void ShapedKind11::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void* unused, int32_t* hint, float height) {
  kind11_place_on_surface(this, p, d, v, unused, hint, height);
}

float ShapedKind11::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

// Limits only y; x and z stay as they are. The rim height is taken at the disc's centre and used
// for its whole width.
int32_t kind11_keep_disc_inside(const ShapedKind11* shape, Vec4* c, Vec4* n, int32_t*, float radius) {
  const ShapeTuning& t = shape_tuning();
  bool folded = false;
  const float profile = kind11_edge_profile(shape, c->x, c->z, &folded);
  const float h = shape->half_height - shape->notch_depth * profile;
  bool top = false;
  // Touching a rim exactly is no contact. With h = 55 and radius 5, y = 52 reaches 57 and goes
  // back to 50. The upper rim is tested first, so a disc too large for both is set against the
  // upper one.
  if (c->y + radius <= h) {
    if (-h <= c->y - radius) return false;
    c->y = radius - h;
  } else {
    c->y = h - radius;
    top = true;
  }
  // On flat rim parts, and where two segments meet, the normal is purely vertical.
  if (profile == 0.0f) {
    *n = Vec4{0.0f, top ? t.default_normal_z : 1.0f, 0.0f, 0.0f};
    return true;
  }
  // On a sloped part the normal leans along the side: z on an x side, x on
  // a z side.
  const bool x_side = std::fabs(std::fabs(c->x) - shape->half_width) <= std::fabs(std::fabs(c->z) - shape->half_depth);
  // The side is chosen with the same comparison as in kind11_edge_profile, ties included, so the
  // step belongs to the side whose profile was used. Only y has changed since, which does not
  // affect the choice.
  const float step = x_side ? shape->edge_step_z : shape->edge_step_x;
  const float vertical = step * (top ? sk::kTopRimSlope : t.halving);
  // The rim climbs by the notch depth over half a segment, so the normal is that pair turned by a
  // right angle. On the lower rim's rising half, a step of 40 and a depth of 15 give vertical 20
  // and along -15, or (0.8, -0.6) once normalized.
  const float along = folded ? shape->notch_depth : -shape->notch_depth;
  Vec4 m = x_side ? Vec4{0.0f, vertical, along, 0.0f} : Vec4{along, vertical, 0.0f, 0.0f};
  vec4_normalize(&m);
  *n = m;
  return true;
}

int32_t ShapedKind11::keep_disc_inside(Vec4* c, Vec4* n, int32_t* hint, float radius) {
  return kind11_keep_disc_inside(this, c, n, hint, radius);
}

Vec4* kind11_random_point(Vec4* out, const ShapedKind11* shape) {
  const double scale = double(shape_tuning().random_scale);
  RandomMt19937* g = &game_random();
  auto signed_fraction = [&] { return float(std::fma(double(float(mt19937_next(g))), scale, -1.0)); };
  // The draws go z, y, x, and changing that order would give other points from the same generator
  // state. The point drawn in the box is then moved onto the wall, with y held within the notched
  // rims.
  const float z = shape->half_depth * signed_fraction();
  const float y = shape->half_height * signed_fraction();
  const float x = shape->half_width * signed_fraction();
  Vec4 n{};
  float profile = 0.0f;
  return kind11_boundary_point(shape, out, x, y, z, &n, true, &profile);
}

Vec4* ShapedKind11::random_point(Vec4* out) { return kind11_random_point(out, this); }

void ShapedKind11::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const ShapeTuning& t = shape_tuning();
  const float w = half_width, h = half_height, d = half_depth, r = corner_radius;
  struct WallPoint {
    Vec4 at, normal;
  };
  // Callers pass y at the full half height; asking for the profile pulls it back to the notched
  // rim.
  auto wall = [&](float x, float y, float z) {
    WallPoint p;
    float profile = 0.0f;
    kind11_boundary_point(this, &p.at, x, y, z, &p.normal, true, &profile);
    return p;
  };
  auto push = [&](const WallPoint& a, const WallPoint& b) {
    ShapeEdgeRecord e;
    e.start = a.at;
    e.end = b.at;
    // The mean of the two end normals is not normalized again, so it is shorter than 1 where they
    // differ, as along the corner arcs.
    e.normal = Vec4{t.halving * (a.normal.x + b.normal.x), t.halving * (a.normal.y + b.normal.y),
                    t.halving * (a.normal.z + b.normal.z), t.halving * (a.normal.w + b.normal.w)};
    edge_record_push_back(list, &e);
  };
  const int32_t n = int32_t(edge_segments);
  // The test also keeps the divisors below from being zero.
  if (n >= 1) {
    // Half a segment, so that every odd step falls on a notch's deepest point and the outline has
    // a vertex there. Whole segments would join only the flat places and miss the notches.
    const float sx = ((w - r) * t.span_factor) / float(2 * int64_t(n));
    const float sz = ((d - r) * t.span_factor) / float(2 * int64_t(n));
    // The eight straight sides: along x at (y0, z0), or along z at (x0, y0).
    struct Side {
      bool along_x;
      float a, b;
    } sides[8] = {{true, -h, -d}, {true, -h, d}, {true, h, -d}, {true, h, d},
                  {false, -w, -h}, {false, w, -h}, {false, -w, h}, {false, w, h}};
    auto side_point = [&](const Side& s, int64_t k) {
      if (s.along_x) return wall(std::fma(float(k), sx, -w) + r, s.a, s.b);
      return wall(s.a, s.b, std::fma(float(k), sz, -d) + r);
    };
    for (int64_t i = 0; i < n; ++i)
      for (const Side& s : sides) {
        // Segment i runs from step 2i to 2i + 2 as two edges, which share the point in the middle.
        const WallPoint p0 = side_point(s, 2 * i), p1 = side_point(s, 2 * i + 1), p2 = side_point(s, 2 * i + 2);
        push(p0, p1);
        push(p1, p2);
      }
  }
  // The sixteen corner walks, each from a corner of the bounding rectangle
  // toward the middle of one of its sides.
  struct Walk {
    bool along_x;
    float sx, y0, sz;
  } walks[16] = {{true, -1, h, -1},  {true, -1, -h, -1}, {true, -1, h, 1},  {true, -1, -h, 1},
                 {true, 1, h, -1},   {true, 1, -h, -1},  {true, 1, h, 1},   {true, 1, -h, 1},
                 {false, -1, h, -1}, {false, -1, -h, -1}, {false, 1, h, -1}, {false, 1, -h, -1},
                 {false, -1, h, 1},  {false, -1, -h, 1}, {false, 1, h, 1},  {false, 1, -h, 1}};
  // Step 0 stands on the bounding rectangle's corner, which projects to the middle of the arc. The
  // two walks from each corner leave it in opposite directions, one for each half of the arc.
  const float sc = r * sk::kCornerStepFactor;
  auto walk_point = [&](const Walk& k, int32_t j) {
    const float back = float(j) * sc;
    if (k.along_x) return wall(k.sx * (w - back), k.y0, k.sz * d);
    return wall(k.sx * w, k.y0, k.sz * (d - back));
  };
  for (int32_t j = 0; j < sk::kCornerWalkSteps; ++j)
    for (const Walk& k : walks) push(walk_point(k, j), walk_point(k, j + 1));
}

// Adds a grid point once and returns the next free record, or the same cursor if the key is
// already there. The vertical edges of the box belong to two sides, and this makes both use one
// record. The first call for a key decides its contents.
ShapePartRecord* kind11_mesh_add_point(const ShapedKind11* shape, const Vec4& position, int32_t i, int32_t j, int32_t k,
                                       U64Map* map, ShapePartRecord* cursor) {
  const uint64_t key = mesh_grid_key(shape->grid_count_x, shape->grid_count_y, i, j, k);
  if (map->count(key) != 0) return cursor;
  float profile = 0.0f;
  kind11_boundary_point(shape, &cursor->position, position.x, position.y, position.z, &cursor->normal, true, &profile);
  cursor->normal_offset = Vec4{};
  cursor->aux_vector = Vec4{};
  // The weight falls from 1 towards the rims, from the notched height.
  const float h = std::fma(-shape->notch_depth, profile, shape->half_height);
  // The given y is used here, not the limited one, so a row beyond the notched rim comes out
  // negative and gets weight 0. With h = 50, y = 40 gives 0.2 and y = 55 gives -0.1, raised to 0.
  const float g = std::fma(-std::fabs(position.y), 1.0f / h, 1.0f);
  const float w = shape_tuning().weight_scale * (g > 0.0f ? g : 0.0f);
  cursor->weight = w < 1.0f ? w : 1.0f;
  map->emplace(key, cursor);
  return cursor + 1;
}

void kind11_build_mesh(ShapedKind11* shape, ShapePartRecord** records, ShapeLinkRecord** links, ShapeQuadRecord** cells,
                       int32_t* record_count, int32_t* link_count, int32_t* cell_count) {
  const ShapeTuning& t = shape_tuning();
  const float s = shape->mesh_spacing, side = t.span_factor, inv = mesh_block_size_inv;
  const int64_t sub = mesh_block_size;
  const int64_t na = int64_t(mesh_coarse_ceil(((inv / s) * shape->half_width) * side)) * sub;
  const int64_t nb = int64_t(mesh_coarse_ceil(((shape->half_height / s) * inv) * side)) * sub;
  const int64_t nc = int64_t(mesh_coarse_ceil(((inv / s) * shape->half_depth) * side)) * sub;
  auto stored = [](int64_t v) { return int32_t(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v)); };
  // The counts have to be on the shape before any point is added, as kind11_mesh_add_point builds
  // its keys from them. They are stored even when the mesh is refused below.
  shape->grid_count_x = stored(na);
  shape->grid_count_y = stored(nb);
  shape->grid_count_z = stored(nc);
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind11Word, kMeshBadSpacing);
  // Two points along each direction are the least that work: the step in coordinate divides by n -
  // 1.
  if (na < 2 || nb < 2 || nc < 2) return mesh_refusal_log(kKind11Word, kMeshTooFewPoints);
  if (na > sk::kMeshRecordLimit || nb > sk::kMeshRecordLimit || nc > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind11Word, kMeshTooLarge);
  // The x sides leave out the columns and vertical links they share with the z sides. With na = 4,
  // nb = 3 and nc = 5 there are 24 + 18 = 42 points, 34 + 36 = 70 links and 12 + 16 = 28 cells.
  const int64_t point_total = 2 * na * nb + 2 * nb * (nc - 2);
  const int64_t link_total = 2 * ((na - 1) * nb + na * (nb - 1)) + 2 * ((nc - 1) * nb + (nc - 2) * (nb - 1));
  const int64_t cell_total = 2 * (na - 1) * (nb - 1) + 2 * (nc - 1) * (nb - 1);
  MeshArrays m;
  const MeshRefusal why = mesh_arrays_allocate(point_total, link_total, cell_total, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind11Word, why);

  auto coordinate = [&](float e, int64_t n, int64_t i) {
    const float step = (side * e) / float(n - 1);
    return float(std::fma(double(i), double(step), -double(e)));
  };
  const int32_t kx = shape->grid_count_x, ky = shape->grid_count_y;
  U64Map map;
  ShapePartRecord* next = m.records;
  ShapePartRecord* const end = m.records + point_total;
  auto add = [&](float x, float y, float z, int64_t i, int64_t j, int64_t k) {
    // Once the array is full, the calls that remain are for keys already present, so nothing is
    // lost by returning.
    if (next == end) return;
    next = kind11_mesh_add_point(shape, Vec4{x, y, z, 1.0f}, int32_t(i), int32_t(j), int32_t(k), &map, next);
  };
  for (int64_t j = 0; j < nb; ++j) {
    const float y = coordinate(shape->half_height, nb, j);
    for (int64_t i = 0; i < na; ++i) {
      const float x = coordinate(shape->half_width, na, i);
      // Points are laid on the bounding box and moved onto the rounded, notched wall as they are
      // added, so the grid indices stay those of a plain box.
      add(x, y, -shape->half_depth, i, j, 0);
      add(x, y, coordinate(shape->half_depth, nc, nc - 1), i, j, nc - 1);
    }
  }
  for (int64_t j = 0; j < nb; ++j) {
    const float y = coordinate(shape->half_height, nb, j);
    for (int64_t k = 0; k < nc; ++k) {
      const float z = coordinate(shape->half_depth, nc, k);
      add(-shape->half_width, y, z, 0, j, k);
      add(coordinate(shape->half_width, na, na - 1), y, z, na - 1, j, k);
    }
  }

  // Links and cells look records up by grid index, so both point loops must be finished first.
  auto find = [&](int64_t i, int64_t j, int64_t k) {
    return mesh_grid_find(kx, ky, int32_t(i), int32_t(j), int32_t(k), &map);
  };
  // The z sides as grids of (i, j), the x sides as grids of (j, k).
  auto z_side = [&](int64_t k) { return [&find, k](int64_t i, int64_t j) { return find(i, j, k); }; };
  auto x_side = [&](int64_t i) { return [&find, i](int64_t j, int64_t k) { return find(i, j, k); }; };
  ShapeLinkRecord* link = m.links;
  for (const int64_t k : {int64_t(0), nc - 1}) {
    mesh_row_links(link, z_side(k), na, nb, false);
    mesh_column_links(link, z_side(k), na, nb);
  }
  // The vertical lines on the box's edges were linked with the z sides.
  for (const int64_t i : {int64_t(0), na - 1}) {
    mesh_column_links(link, x_side(i), nb, nc);
    // Rows 1 to nc - 2 only; the first and last are the shared vertical edges.
    mesh_row_links(link, x_side(i), nb, nc - 1, false, 1);
  }
  ShapeQuadRecord* cell = m.cells;
  const MeshCellPass rows_outer{};
  // Opposite sides face opposite ways, so one of each pair takes the reversed corner order.
  mesh_grid_cells(cell, z_side(0), na, nb, rows_outer, kCellReversed);
  mesh_grid_cells(cell, z_side(nc - 1), na, nb, rows_outer, kCellUsual);
  mesh_grid_cells(cell, x_side(0), nb, nc, rows_outer, kCellReversed);
  mesh_grid_cells(cell, x_side(na - 1), nb, nc, rows_outer, kCellUsual);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

void ShapedKind11::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  kind11_build_mesh(this, records, links, cells, record_count, link_count, cell_count);
}

Vec4* kind11_default_point(Vec4* out, const ShapedKind11* shape, int32_t index) {
  const Vec4 at = start_table_place(index, kSolidStartTable);
  Vec4 n{};
  float profile = 0.0f;
  // The table supplies only x and y. z is set to the half depth, so each start place is on the +z
  // side, or on its rounded corners when x reaches past the straight part.
  return kind11_boundary_point(shape, out, at.x, at.y, shape->half_depth, &n, true, &profile);
}

Vec4* ShapedKind11::default_point(Vec4* out, int32_t index) { return kind11_default_point(out, this, index); }

}  // namespace vantor
