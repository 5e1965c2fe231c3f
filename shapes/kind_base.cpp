/*
 * Supplies the bodies that shape kinds share: definition reading, teardown, the mesh over a box
 * surface, tangent and settle maths, random and start points, and border segments. The mesh build
 * runs in stages that depend on each other: counts, refusals, allocation, points entered in a map
 * by grid key, then links and cells that look those points up, and last the hand-out. Curved
 * settling takes a unit normal and strips the part of a vector along it, while the flat kinds
 * simply zero z. Tuning values come from one function-local static, and random points draw from
 * the shared game generator, so the order of draws matters.
 */
#include "shapes/kind_base.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/bases/kind_object.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/sim/sim_mesh.h"
#include "shapes/constants.h"
#include "shapes/mesh_records.h"
#include "shapes/settle_tangents.h"

namespace vantor {

namespace sk = shape_constants;

ShapeTuning& shape_tuning() {
  static ShapeTuning tuning;
  return tuning;
}

float kind_definition_scale(const KindDefinition* definition) {
  // The definition must not be null here, unlike in kind_definition_name, which falls back to the
  // default text.
  return definition->scale * shape_tuning().kind_scale_factor;
}

const char* kind_definition_name(const KindDefinition* definition) {
  return definition && definition->name ? definition->name : sk::kDefaultNameText;
}

uint32_t kind_value_word(const KindDefinition* definition, int32_t index) {
  // The bits are reinterpreted, not converted: a stored 1.0f comes back as 0x3F800000, not 1. The
  // index is not checked, so the caller must keep it within kind_values.
  return std::bit_cast<uint32_t>(definition->kind_values[index]);
}

float kind_dimension_positive(const char* name, const char* dimension, float value) {
  // Zero, negative numbers, infinities and NaN all fall through to the logged floor, so a later
  // division by the result never sees them.
  if (std::isfinite(value) && value > 0.0f) return value;
  spdlog::warn(sk::kMsgDimensionRefused, name, dimension, value, sk::kDimensionFloor);
  return sk::kDimensionFloor;
}

void kind_base_destroy(ShapedKind* shape) {
  shape->sim_object = sim_object_destroy(shape->sim_object);
  // Swapping with an empty temporary releases the storage, where clear() would keep the capacity.
  // The member stays a valid empty vector for its own destructor.
  std::vector<Vec4>().swap(shape->start_points);
}

void kind_base_delete(ShapedKind* shape, uint32_t flags) { destroy_with_flags(shape, flags); }

void edge_record_push_back(std::vector<ShapeEdgeRecord>& list, const ShapeEdgeRecord* record) {
  // Copied first: growing the list would move a record that lies inside it.
  const ShapeEdgeRecord copy = *record;
  list.push_back(copy);
}

uint64_t mesh_grid_key(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k) {
  // With nx 4 and ny 3, cell (1, 2, 3) gives inner 2 + 3 * 3 = 11 and key 1 + 4 * 11 = 45.
  // Unsigned arithmetic makes overflow wrap instead of being undefined.
  const uint32_t inner = uint32_t(j) + uint32_t(ny) * uint32_t(k);
  const uint32_t key = uint32_t(i) + uint32_t(nx) * inner;
  // A key with its top bit set gets ones in the upper half, so 0x80000000 becomes
  // 0xFFFFFFFF80000000. Distinct 32-bit keys stay distinct, and since adding and finding both come
  // through here they agree on the form.
  return uint64_t(int64_t(int32_t(key)));
}

ShapePartRecord* mesh_grid_find(int32_t nx, int32_t ny, int32_t i, int32_t j, int32_t k, const U64Map* map) {
  const auto it = map->find(mesh_grid_key(nx, ny, i, j, k));
  return it != map->end() ? it->second : nullptr;
}

ShapePartRecord* mesh_grid_add_point(const BoxLattice& b, const Vec4& position, int32_t i, int32_t j, int32_t k,
                                     U64Map* map, ShapePartRecord* cursor) {
  const uint64_t key = mesh_grid_key(*b.counts[0], *b.counts[1], i, j, k);
  // A cell already entered keeps the position its first face gave it. The cursor comes back
  // unmoved, so the next new point takes the same slot.
  if (map->count(key) != 0) return cursor;
  b.place(b.shape, cursor, position);
  map->emplace(key, cursor);
  return cursor + 1;
}

void box_lattice_build(const BoxLattice& b, ShapePartRecord** records, ShapeLinkRecord** links, ShapeQuadRecord** cells,
                       int32_t* record_count, int32_t* link_count, int32_t* cell_count) {
  namespace sk = shape_constants;
  const int64_t m = mesh_block_size;
  int64_t n[3];
  for (int a = 0; a < 3; ++a) {
    // Were the block 8, a span of 2, an extent of 10 and a spacing of 1 would give 20 / 8 = 2.5
    // blocks, rounded up to 3, so 24 points. The 64-bit count is what the checks below test; the
    // kind gets it clamped to 32 bits, even when the build is then refused.
    const float coarse = ((b.span * b.extent[a]) * mesh_block_size_inv) / b.spacing;
    n[a] = int64_t(mesh_coarse_ceil(coarse)) * m;
    *b.counts[a] = int32_t(std::clamp<int64_t>(n[a], INT32_MIN, INT32_MAX));
  }
  if (!mesh_spacing_usable(b.spacing)) return mesh_refusal_log(b.kind, kMeshBadSpacing);
  // Two points per axis is the least that gives opposite faces separate lattice planes, and it
  // keeps the divisor n - 1 below from being zero.
  if (n[0] < 2 || n[1] < 2 || n[2] < 2) return mesh_refusal_log(b.kind, kMeshTooFewPoints);
  if (n[0] > sk::kMeshRecordLimit || n[1] > sk::kMeshRecordLimit || n[2] > sk::kMeshRecordLimit)
    return mesh_refusal_log(b.kind, kMeshTooLarge);
  const int64_t nx = n[0], ny = n[1], nz = n[2];
  // Each total counts what the loops below write, leaving out what an earlier face already made.
  // For a 4 by 4 by 4 lattice that is 32 + 16 + 8 = 56 points, 48 + 36 + 24 = 108 links and 54
  // cells. Links and cells are written with no end check, so a change to a loop's range needs the
  // same change here.
  const int64_t point_total = 2 * nx * ny + 2 * nx * (nz - 2) + 2 * (ny - 2) * (nz - 2);
  const int64_t link_total = 2 * (nx * (ny - 1) + ny * (nx - 1)) + 2 * ((nx - 1) * (nz - 2) + nx * (nz - 1)) +
                             2 * ((ny - 1) * (nz - 2) + (ny - 2) * (nz - 1));
  const int64_t cell_total = 2 * ((nx - 1) * (ny - 1) + (nx - 1) * (nz - 1) + (ny - 1) * (nz - 1));
  MeshArrays out;
  const MeshRefusal why = mesh_arrays_allocate(point_total, link_total, cell_total, &out);
  if (why != kMeshBuilt) return mesh_refusal_log(b.kind, why);

  // Lattice index t along an axis: scale * (t * step - extent), the inner
  // part one fused step.
  float step[3], low[3], high[3];
  for (int a = 0; a < 3; ++a) {
    // An axis of n points has n - 1 gaps. With extent 3, span 2 and n 4 the step is 2, and the
    // coordinates before scaling are -3, -1, 1 and 3.
    step[a] = (b.span * b.extent[a]) / float(n[a] - 1);
    low[a] = -(b.scale * b.extent[a]);
    high[a] = b.scale * b.extent[a];
  }
  auto at = [&](int a, int64_t t) { return b.scale * std::fma(float(t), step[a], -b.extent[a]); };
  // These must equal the counts mesh_grid_add_point reads through the lattice, or the lookups
  // would form different keys from those entered.
  const int32_t kx = int32_t(nx), ky = int32_t(ny);
  U64Map map;
  ShapePartRecord* next = out.records;
  ShapePartRecord* const end = out.records + point_total;
  auto add = [&](float x, float y, float z, int64_t i, int64_t j, int64_t k) {
    if (next == end) return;
    next = mesh_grid_add_point(b, Vec4{x, y, z, 0.0f}, int32_t(i), int32_t(j), int32_t(k), &map, next);
  };
  for (int64_t j = 0; j < ny; ++j) {
    const float y = at(1, j);
    for (int64_t i = 0; i < nx; ++i) add(at(0, i), y, low[2], i, j, 0);
  }
  for (int64_t j = 0; j < ny; ++j) {
    const float y = at(1, j);
    for (int64_t i = 0; i < nx; ++i) add(at(0, i), y, high[2], i, j, nz - 1);
  }
  // The side faces walk their full range, rows on the box edges included; those cells are already
  // in the map, so only the inner rows add records.
  for (int64_t k = 0; k < nz; ++k) {
    const float z = at(2, k);
    for (int64_t i = 0; i < nx; ++i) add(at(0, i), low[1], z, i, 0, k);
  }
  for (int64_t k = 0; k < nz; ++k) {
    const float z = at(2, k);
    for (int64_t i = 0; i < nx; ++i) add(at(0, i), high[1], z, i, ny - 1, k);
  }
  for (int64_t k = 0; k < nz; ++k) {
    const float z = at(2, k);
    for (int64_t j = 0; j < ny; ++j) add(low[0], at(1, j), z, 0, j, k);
  }
  for (int64_t k = 0; k < nz; ++k) {
    const float z = at(2, k);
    for (int64_t j = 0; j < ny; ++j) add(high[0], at(1, j), z, nx - 1, j, k);
  }

  // Lookups start only after all six faces have entered their points, because a cell not in the
  // map would give a null end or corner.
  auto find = [&](int64_t i, int64_t j, int64_t k) {
    return mesh_grid_find(kx, ky, int32_t(i), int32_t(j), int32_t(k), &map);
  };
  ShapeLinkRecord* link = out.links;
  // A link from (i, j, k) one step along the axis (0 x, 1 y, 2 z), on the
  // grid line `line`.
  auto link_from = [&](int64_t i, int64_t j, int64_t k, int axis, int64_t line) {
    link->point_a = find(i, j, k);
    link->point_b = find(i + (axis == 0), j + (axis == 1), k + (axis == 2));
    // The phase is the grid line's index within its block, so it restarts at 0 every
    // mesh_block_size lines.
    link->line_phase = int32_t(line % m);
    ++link;
  };
  for (const int64_t kk : {int64_t(0), nz - 1}) {
    for (int64_t j = 0; j < ny; ++j)
      for (int64_t i = 0; i + 1 < nx; ++i) link_from(i, j, kk, 0, j);
    for (int64_t i = 0; i < nx; ++i)
      for (int64_t j = 0; j + 1 < ny; ++j) link_from(i, j, kk, 1, i);
  }
  // The rows on a box edge were linked with the z faces.
  for (const int64_t jj : {int64_t(0), ny - 1}) {
    for (int64_t k = 1; k + 1 < nz; ++k)
      for (int64_t i = 0; i + 1 < nx; ++i) link_from(i, jj, k, 0, k);
    // Links along z cover every column, corner ones included, since the z faces hold none in that
    // direction.
    for (int64_t i = 0; i < nx; ++i)
      for (int64_t k = 0; k + 1 < nz; ++k) link_from(i, jj, k, 2, i);
  }
  for (const int64_t ii : {int64_t(0), nx - 1}) {
    for (int64_t k = 1; k + 1 < nz; ++k)
      for (int64_t j = 0; j + 1 < ny; ++j) link_from(ii, j, k, 1, k);
    // The columns at j = 0 and j = ny - 1 are skipped because the y faces linked them; linking
    // them again would duplicate links and overrun the total.
    for (int64_t j = 1; j + 1 < ny; ++j)
      for (int64_t k = 0; k + 1 < nz; ++k) link_from(ii, j, k, 2, j);
  }

  // Each face's corner order runs its cells clockwise seen from outside; a
  // cell is the square from (a, b) to (a + 1, b + 1) in the face's inner and
  // outer index, its corners listed by (da, db).
  ShapeQuadRecord* cell = out.cells;
  using Corners = int[4][2];
  // On the face at k = 0 this order goes (0, 0), (1, 0), (1, 1), (0, 1) in x and y, which is
  // anticlockwise from +z and so clockwise from outside, at -z. The opposite face needs the
  // reverse order.
  static constexpr Corners kForward = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr Corners kBackward = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  auto face_cells = [&](int64_t inner_count, int64_t outer_count, const Corners& order, auto&& point) {
    for (int64_t bo = 0; bo + 1 < outer_count; ++bo)
      for (int64_t a = 0; a + 1 < inner_count; ++a) {
        ShapePartRecord* c[4];
        for (int q = 0; q < 4; ++q) c[q] = point(a + order[q][0], bo + order[q][1]);
        *cell++ = ShapeQuadRecord{c[0], c[1], c[2], c[3]};
      }
  };
  face_cells(nx, ny, kForward, [&](int64_t a, int64_t o) { return find(a, o, 0); });
  face_cells(nx, ny, kBackward, [&](int64_t a, int64_t o) { return find(a, o, nz - 1); });
  face_cells(nx, nz, kBackward, [&](int64_t a, int64_t o) { return find(a, 0, o); });
  face_cells(nx, nz, kForward, [&](int64_t a, int64_t o) { return find(a, ny - 1, o); });
  face_cells(ny, nz, kForward, [&](int64_t a, int64_t o) { return find(0, a, o); });
  face_cells(ny, nz, kBackward, [&](int64_t a, int64_t o) { return find(nx - 1, a, o); });
  // The caller's outputs are passed on only here, once the arrays are filled, so the refusals
  // above leave them untouched.
  mesh_arrays_hand_out(out, records, links, cells, record_count, link_count, cell_count);
}

Vec4* FlatShapedKind::surface_normal_at(Vec4* out, const Vec4*, int32_t*) {
  *out = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  return out;
}

void FlatShapedKind::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  p->z = height;
  d->z = 0.0f;
  vec4_normalize(d);
  // The length before the z part goes, in the order the field has always used.
  const float l2 = ((v->x * v->x + v->w * v->w) + v->y * v->y) + v->z * v->z;
  // The length had to be taken before this line. A velocity of (3, 0, 4) has length 5, flattens to
  // the unit (1, 0, 0) and ends as (5, 0, 0), so the speed lost from z moves into the plane.
  v->z = 0.0f;
  vec4_normalize_eps(v);  // a vector too short to normalise becomes zero
  const float l = float(std::sqrt(double(l2)));
  v->x *= l;
  v->y *= l;
  v->z *= l;
  v->w *= l;
}

float FlatShapedKind::make_tangent(const Vec4*, Vec4* vector, int32_t*) {
  vector->z = 0.0f;
  return vec4_normalize(vector);
}

float make_tangent(ShapedKind* shape, const Vec4* point, Vec4* d, int32_t* hint, float (*normalise)(Vec4*)) {
  Vec4 n;
  shape->surface_normal_at(&n, point, hint);
  return make_tangent(&n, d, normalise);
}

namespace {

// v less its part along n.
void remove_normal_part(const Vec4& n, Vec4* v) {
  // This removes exactly the normal part only when n is unit. For n (0, 0, 1) and v (1, 2, 3), s
  // is 3 and the result (1, 2, 0); with n (0, 0, 2), z would end at -9.
  const float s = ((v->x * n.x + v->y * n.y) + v->z * n.z) + v->w * n.w;
  v->x = v->x - s * n.x;
  v->y = v->y - s * n.y;
  v->z = v->z - s * n.z;
  v->w = v->w - s * n.w;
}

}  // namespace

float make_tangent(const Vec4* n, Vec4* d, float (*normalise)(Vec4*)) {
  if (normalise != nullptr) {
    remove_normal_part(*n, d);
    return normalise(d);
  }
  // Worked on in registers and stored once: the direction is read back whole
  // soon after.
  Vec4 t = *d;
  remove_normal_part(*n, &t);
  const float length = vec4_normalize(&t);
  *d = t;
  return length;
}

void turn_into_tangent_plane(const Vec4* n, Vec4* v) {
  Vec4 t = *v;
  const float l = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z + t.w * t.w);
  remove_normal_part(*n, &t);
  vec4_normalize_eps(&t);
  *v = v4_mul(t, l);
}

Vec4 settled_on_surface(ShapedKind* shape, Vec4 point) {
  // The direction and velocity are throwaway zeros that the placement call requires; only the
  // moved point is kept.
  Vec4 direction{}, velocity{};
  int32_t hint = -1;
  shape->place_on_surface(&point, &direction, &velocity, nullptr, &hint, 0.0f);
  return point;
}

namespace {
// The second step reads what the first wrote. Kept out of line so the whole
// path needs no stack frame.
[[gnu::noinline]] void settle_tangents_in_turn(const Vec4* n, Vec4* d, Vec4* v) {
  make_tangent(n, d);
  turn_into_tangent_plane(n, v);
}
}  // namespace

void settle_tangents(const Vec4* n, Vec4* d, Vec4* v) {
  // When d shares storage with v or n, the velocity step has to see the finished direction. With d
  // == v, for example, the velocity it turns is the direction already made tangent and unit.
  if (d == v || d == n) return settle_tangents_in_turn(n, d, v);
  settle_tangents_apart(n, d, v);
}

Vec4 random_box_point(float hx, float hy, float hz) {
  const float k = shape_tuning().random_scale;
  RandomMt19937* g = &game_random();
  // Separate statements fix the order of the draws; swapping them would give different points for
  // the same generator state. A scaled draw of 0.5 becomes -0.5, which for a half extent of 4
  // lands at -2.
  const float sz = std::fma(float(mt19937_next(g)), k, -1.0f);
  const float sy = std::fma(float(mt19937_next(g)), k, -1.0f);
  const float sx = std::fma(float(mt19937_next(g)), k, -1.0f);
  return Vec4{hx * sx, hy * sy, hz * sz, 1.0f};
}

int32_t ClosedShapedKind::keep_disc_inside(Vec4*, Vec4*, int32_t*, float) { return false; }

void ClosedShapedKind::append_edge_records(std::vector<ShapeEdgeRecord>&) {}

Vec4 start_table_place(int32_t index, StartTable table) {
  const ShapeTuning& t = shape_tuning();
  const float a = t.start_offset_a, b = t.start_offset_b;
  // The two tables differ only at indices 5 and 8. With A 1 and B 2, index 5 gives (2, 2) for
  // solids and (1, 1) for discs.
  const float five = table == kSolidStartTable ? b : a;
  const float eight = table == kSolidStartTable ? a : b;
  switch (index) {
    case 1: return Vec4{a, 0.0f, 0.0f, 0.0f};
    case 2: return Vec4{b, 0.0f, 0.0f, 0.0f};
    case 3: return Vec4{0.0f, a, 0.0f, 0.0f};
    case 4: return Vec4{0.0f, b, 0.0f, 0.0f};
    case 5: return Vec4{five, five, 0.0f, 0.0f};
    case 6: return Vec4{b, a, 0.0f, 0.0f};
    case 7: return Vec4{a, b, 0.0f, 0.0f};
    case 8: return Vec4{eight, eight, 0.0f, 0.0f};
    default: return Vec4{};
  }
}

void append_flat_segments(ShapedKind* shape, const float (*ends)[4], size_t count, std::vector<ShapeEdgeRecord>& list) {
  const float m = shape_tuning().halving;
  // One hint is carried from segment to segment, so each normal query can start from what the
  // previous one left in it.
  int32_t hint = -1;
  for (size_t i = 0; i < count; ++i) {
    const float* e = ends[i];
    ShapeEdgeRecord r;
    r.start = Vec4{e[0], e[1], 0.0f, 1.0f};
    r.end = Vec4{e[2], e[3], 0.0f, 1.0f};
    const Vec4 mid{(e[0] + e[2]) * m, (e[1] + e[3]) * m, 0.0f, 1.0f};
    shape->surface_normal_at(&r.normal, &mid, &hint);
    edge_record_push_back(list, &r);
  }
}

Vec4 disc_outward(const Vec4* c, float* distance) {
  const float s = float(std::sqrt(double(std::fma(c->x, c->x, c->y * c->y))));
  *distance = s;
  // This avoids dividing by zero. It also catches points so near the centre that their squares
  // underflow to 0, such as x = 1e-30.
  if (s == 0.0f) return Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  const float k = 1.0f / s;
  return Vec4{c->x * k, c->y * k, 0.0f, 0.0f};
}

Vec4* disc_random_point(Vec4* out, float radius, float turn) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // Area grows with the square of the radius, so a fraction of 0.25 must map to half the radius,
  // whose disc holds a quarter of the area.
  const float rho = float(std::sqrt(double(float(mt19937_next(g)) * t.draw_to_fraction)));
  const float angle = turn * (float(mt19937_next(g)) * t.draw_to_fraction);
  const float r = rho * radius;
  *out = Vec4{r * float(std::cos(double(angle))), r * float(std::sin(double(angle))), 0.0f, 1.0f};
  return out;
}

Vec4* disc_default_point(Vec4* out, int32_t index) {
  // The table leaves w at 0, so the point is rebuilt with w 1.
  const Vec4 at = start_table_place(index, kDiscStartTable);
  *out = Vec4{at.x, at.y, 0.0f, 1.0f};
  return out;
}

Vec4* table_default_point(Vec4* out, int32_t index, float other_w) {
  // Both ends of the index range are included.
  if (index >= sk::kFlatStartFirst && index <= sk::kFlatStartLast) {
    const float b = shape_tuning().start_offset_b;
    *out = Vec4{b, b, 0.0f, 1.0f};
  } else {
    *out = Vec4{0.0f, 0.0f, 0.0f, other_w};
  }
  return out;
}

}  // namespace vantor
