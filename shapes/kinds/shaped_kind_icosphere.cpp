/*
 * Implements a sphere about the origin whose mesh is an icosahedron with its faces split in four
 * as often as the level asks. build_mesh pushes the twelve corners onto the sphere, splits the
 * faces through a map of shared midpoints, and only then links the finished points. Points and
 * links stay in the object's own vectors, and the caller gets pointers into them, so these last
 * only until the next build or the destructor. The surface queries need no mesh: they work from
 * the direction of the point and the radius.
 */
#include "shapes/kinds/shaped_kind_icosphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace sk = shape_constants;

namespace {

// Puts the smaller index in the high half, so an edge has one key from either side: (3, 7) and (7,
// 3) both give 3 * 2^32 + 7.
uint64_t pair_key(uint32_t i, uint32_t j) {
  const uint64_t lo = i < j ? i : j, hi = i < j ? j : i;
  return (lo << 32) | hi;
}

// v by the rotation about the axis, as a row vector.
Vec4 rotated(const Vec4& v, float x, float y, float z, float angle) {
  return vec4_rotated(v, Vec4{x, y, z, 0.0f}, angle);
}

// The twenty faces of the icosahedron, as indices of its corners.
constexpr std::array<std::array<uint32_t, 3>, 20> kFaces = {{
    {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
}};

}  // namespace

// Each split turns one face into four, which gives 12, 42 and 162 points for levels 0, 1 and 2.
// The cut-off keeps the shift and the product within 64 bits, and its huge result reads as too
// many points.
int64_t icosphere_part_count(uint32_t levels) {
  if (levels > 16) return INT64_MAX;
  return 10 * (int64_t(1) << (2 * levels)) + 2;
}

// A negative level counts as 0. The result is null when the allocation fails, so the caller has to
// check it.
ShapedKind* mesh_shape_construct(int32_t detail_level, float size) {
  return new (std::nothrow) ShapedKindIcosphere(uint32_t(std::max(detail_level, 0)), size);
}

ShapedKindIcosphere::ShapedKindIcosphere(uint32_t levels, float radius)
    : sphere_radius(radius), subdivision_levels(levels) {
  bounds = Vec4{radius, radius, radius, 0.0f};
}

ShapedKindIcosphere::~ShapedKindIcosphere() {
  // Swapping with an empty vector gives the storage back, where clear() would keep the capacity.
  // Pointers handed out by build_mesh end here.
  std::vector<ShapeLinkRecord>().swap(mesh_links);
  std::vector<ShapePartRecord>().swap(mesh_parts);
  kind_base_destroy(this);
}

Vec4* ShapedKindIcosphere::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  *out = Vec4{p->x, p->y, p->z, 0.0f};
  vec4_normalize(out);
  return out;
}

void ShapedKindIcosphere::place_on_surface(Vec4* p, Vec4* d, Vec4* e, const void*, int32_t* hint, float height) {
  Vec4 n;
  surface_normal_at(&n, p, hint);
  const float lift = float(double(sphere_radius) + double(height));
  // n is a unit vector, so the dot product is the point's distance from the origin. With radius 3
  // and height 1, a point at (0, 0, 5) gets k = 4 - 5 = -1 and lands at (0, 0, 4).
  const float k = lift - (p->x * n.x + (p->y * n.y + (p->z * n.z + p->w * n.w)));
  p->x = p->x + n.x * k;
  p->y = p->y + n.y * k;
  p->z = p->z + n.z * k;
  p->w = p->w + n.w * k;
  const float dn = v4_dot(*d, n);
  d->x = d->x - n.x * dn;
  d->y = d->y - n.y * dn;
  d->z = d->z - n.z * dn;
  d->w = d->w - n.w * dn;
  vec4_normalize(d);
  // The length is taken before the normal part is removed, so the vector is turned into the
  // tangent plane without being shortened: with n = (0, 0, 1), (3, 0, 4) becomes (5, 0, 0). The
  // direction d above ends with unit length instead.
  const float length_sq = v4_dot(*e, *e);
  const float en = v4_dot(*e, n);
  e->x = e->x - n.x * en;
  e->y = e->y - n.y * en;
  e->z = e->z - n.z * en;
  e->w = e->w - n.w * en;
  vec4_normalize_eps(e);
  const float length = float(std::sqrt(double(length_sq)));
  e->x *= length;
  e->y *= length;
  e->z *= length;
  e->w *= length;
}

float ShapedKindIcosphere::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  // The qualifier is needed: inside the class the plain name finds this member, not the free
  // function.
  return vantor::make_tangent(this, point, vector, hint, vec4_normalize);
}

Vec4* ShapedKindIcosphere::random_point(Vec4* out) {
  RandomMt19937* g = &game_random();
  const float r = sphere_radius;
  const float azimuth = float(mt19937_next(g)) * sk::kDrawToFraction * sk::kSphereTurn;
  // The second draw sets the cosine of the angle from +z, not the angle itself. Equal steps of
  // height cut equal areas from a sphere, so the points spread evenly; a uniform angle would crowd
  // them at the poles.
  const float c = std::fma(float(mt19937_next(g)), shape_tuning().random_scale, -1.0f);
  const float theta = float(std::acos(double(c)));
  const float sin_t = float(std::sin(double(theta)));
  const float cos_t = float(std::cos(double(theta)));
  const float sin_a = float(std::sin(double(azimuth)));
  const float cos_a = float(std::cos(double(azimuth)));
  *out = Vec4{cos_a * (r * sin_t), (sin_t * r) * sin_a, r * cos_t, 0.0f};
  return out;
}

Vec4* ShapedKindIcosphere::default_point(Vec4* out, int32_t index) {
  // The start lies on the y axis, so turns about x and z are the ones that move it. Cases 5 to 8
  // turn about x first and then z; the other order gives other points. A negative index becomes a
  // large unsigned one and takes the default.
  const Vec4 v{0.0f, sphere_radius, 0.0f, 0.0f};
  const float a = sk::kSphereStartAngleA, b = sk::kSphereStartAngleB;
  switch (uint32_t(index)) {
    case 1: *out = rotated(v, 1, 0, 0, a); break;
    case 2: *out = rotated(v, 1, 0, 0, b); break;
    case 3: *out = rotated(v, 0, 0, 1, a); break;
    case 4: *out = rotated(v, 0, 0, 1, b); break;
    case 5: *out = rotated(rotated(v, 1, 0, 0, a), 0, 0, 1, a); break;
    case 6: *out = rotated(rotated(v, 1, 0, 0, a), 0, 0, 1, b); break;
    case 7: *out = rotated(rotated(v, 1, 0, 0, b), 0, 0, 1, a); break;
    case 8: *out = rotated(rotated(v, 1, 0, 0, b), 0, 0, 1, b); break;
    default: *out = v; break;
  }
  return out;
}

// Moves q along its own direction onto the sphere and appends it, so only the direction of q
// matters: with radius 5, (0, 0, 2) gets k = 3 and becomes (0, 0, 5). Appending can move the
// vector's storage and so break stored addresses, unless room was reserved.
uint32_t ShapedKindIcosphere::scene_add_surface_point(const Vec4& q) {
  ShapePartRecord record;
  shape_part_record_init(&record);
  int32_t hint = -1;
  Vec4 n;
  surface_normal_at(&n, &q, &hint);
  const float k = sphere_radius - v4_dot(n, q);
  record.position = Vec4{q.x + n.x * k, q.y + n.y * k, q.z + n.z * k, q.w + n.w * k};
  record.normal = n;
  record.normal_offset = Vec4{};
  record.aux_vector = Vec4{};
  mesh_parts.push_back(record);
  return uint32_t(mesh_parts.size() - 1);
}

uint32_t ShapedKindIcosphere::scene_edge_midpoint(uint32_t i, uint32_t j, PairMap* midpoints) {
  const uint64_t key = pair_key(i, j);
  // Two faces share each edge, and the second one must get the same point. A duplicate would split
  // the surface there and push the total past the reserved count.
  if (auto it = midpoints->find(key); it != midpoints->end()) return it->second;
  const float h = shape_tuning().halving;
  const Vec4& a = mesh_parts[i].position;
  const Vec4& b = mesh_parts[j].position;
  const Vec4 q{h * (a.x + b.x), h * (a.y + b.y), h * (a.z + b.z), h * (a.w + b.w)};
  const uint32_t index = scene_add_surface_point(q);
  midpoints->emplace(key, index);
  return index;
}

// Stores addresses of points, so it may run only once mesh_parts has stopped growing.
void ShapedKindIcosphere::scene_link_once(uint32_t i, uint32_t j, PairMap* links) {
  const uint64_t key = pair_key(i, j);
  if (links->count(key)) return;
  ShapeLinkRecord link;
  link.point_a = &mesh_parts[i];
  link.point_b = &mesh_parts[j];
  link.line_phase = sk::kSphereLineClass;
  mesh_links.push_back(link);
  links->emplace(key, uint32_t(mesh_links.size() - 1));
}

void ShapedKindIcosphere::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links,
                                     ShapeTriangleRecord** triangles, ShapeQuadRecord**, int32_t* record_count,
                                     int32_t* link_count, int32_t* triangle_count, int32_t*, bool) {
  const int64_t parts = icosphere_part_count(subdivision_levels);
  // This refusal comes before the clearing, so an earlier mesh and the out parameters stay as they
  // were.
  if (parts > sk::kMeshRecordLimit) {
    mesh_refusal_log(get_kind(), kMeshTooLarge);
    return;
  }
  mesh_parts.clear();
  mesh_links.clear();
  mesh_parts.reserve(size_t(parts));
  const float m = shape_tuning().default_normal_z;
  // t is the golden ratio, which makes the twenty faces equilateral. The corners' size is of no
  // account, as each is pushed out to the radius.
  const float t = shape_tuning().halving * (float(std::sqrt(sk::kGoldenRadicand)) + 1.0f);
  const Vec4 corners[12] = {{m, t, 0, 0},  {1, t, 0, 0},  {m, -t, 0, 0}, {1, -t, 0, 0},
                            {0, m, t, 0},  {0, 1, t, 0},  {0, m, -t, 0}, {0, 1, -t, 0},
                            {t, 0, m, 0},  {t, 0, 1, 0},  {-t, 0, m, 0}, {-t, 0, 1, 0}};
  // The vector was just cleared, so corner k becomes point k, which the face table's indices rely
  // on.
  for (const Vec4& c : corners) scene_add_surface_point(c);

  using Triple = std::array<uint32_t, 3>;
  std::vector<Triple> current(kFaces.begin(), kFaces.end()), next;
  PairMap midpoints;
  for (uint32_t level = 0; level < subdivision_levels; ++level) {
    next.clear();
    for (const Triple& f : current) {
      const uint32_t x = scene_edge_midpoint(f[0], f[1], &midpoints);
      const uint32_t y = scene_edge_midpoint(f[1], f[2], &midpoints);
      const uint32_t z = scene_edge_midpoint(f[2], f[0], &midpoints);
      // Three corner triangles and the middle one, each listed in the same turning sense as the
      // face they replace.
      next.push_back({f[0], x, z});
      next.push_back({f[1], y, x});
      next.push_back({f[2], z, y});
      next.push_back({x, y, z});
    }
    current.swap(next);
  }
  // Each edge turns up in two faces but is linked once: level 0 has 20 * 3 / 2 = 30 links, level 1
  // has 120.
  PairMap linked;
  for (const Triple& f : current) {
    scene_link_once(f[0], f[1], &linked);
    scene_link_once(f[1], f[2], &linked);
    scene_link_once(f[2], f[0], &linked);
  }
  *records = mesh_parts.data();
  *links = mesh_links.data();
  *record_count = int32_t(mesh_parts.size());
  *link_count = int32_t(mesh_links.size());
  *triangle_count = int32_t(current.size());
  // No member keeps this array, unlike the points and links, so its release falls to the receiver.
  // If the allocation fails, the caller still gets the points and links, with a null triangle
  // pointer and a count of 0.
  auto* out = new (std::nothrow) ShapeTriangleRecord[current.size()];
  *triangles = out;
  if (!out) {
    *triangle_count = 0;
    return;
  }
  for (size_t k = 0; k < current.size(); ++k)
    out[k] = ShapeTriangleRecord{&mesh_parts[current[k][0]], &mesh_parts[current[k][1]], &mesh_parts[current[k][2]]};
}

}  // namespace vantor
