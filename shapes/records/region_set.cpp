#include "shapes/records/region_set.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cmath>
#include <cstddef>

#include "platform/maths/cpu_lanes.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/kind_base.h"
#include "shapes/settle_tangents.h"

namespace vantor {

namespace {

// a + v * k, component by component.
inline Vec4 add_scaled(const Vec4& a, const Vec4& v, float k) {
  return Vec4{a.x + v.x * k, a.y + v.y * k, a.z + v.z * k, a.w + v.w * k};
}

// v normalised; a vector too short to have a direction gives +x. Inline:
// as a call the vector goes through memory both ways.
[[gnu::always_inline]] inline Vec4 unit_or_x(Vec4 v) {
  if (vec4_normalize_eps(&v) == 0.0f) return Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return v;
}

// The features' answers, shared by the parts and the set's entries.
[[gnu::always_inline]] inline Vec4 corner_normal(const Vec4& centre, const Vec4& p) {
  return unit_or_x(v4_sub(p, centre));
}

[[gnu::always_inline]] inline void corner_settle(const Vec4& centre, Vec4* p, Vec4* n, float r) {
  const Vec4 m = corner_normal(centre, *p);
  *n = m;
  *p = add_scaled(centre, m, r);
}

[[gnu::always_inline]] inline Vec4 edge_normal(const Vec4& origin, const Vec4& direction, const Vec4& p) {
  const Vec4 v = v4_sub(p, origin);
  return unit_or_x(add_scaled(v, direction, -v4_dot(v, direction)));
}

[[gnu::always_inline]] inline void edge_settle(const Vec4& origin, const Vec4& direction, Vec4* p, Vec4* n, float r) {
  const Vec4 m = edge_normal(origin, direction, *p);
  *n = m;
  const float t = v4_dot(v4_sub(*p, origin), direction);
  *p = add_scaled(add_scaled(origin, direction, t), m, r);
}

[[gnu::always_inline]] inline void face_settle(const Vec4& origin, const Vec4& normal, Vec4* p, Vec4* n, float r) {
  // Along the normal onto the plane r in front of the face, from either side.
  const float s = v4_dot(v4_sub(*p, origin), normal) - r;
  *n = normal;
  *p = add_scaled(*p, normal, -s);
}

// The point's components, each in all four lanes.
struct Broadcast {
  __m128 x, y, z, w;
};

inline Broadcast broadcast(const Vec4& p) {
  return Broadcast{_mm_set1_ps(p.x), _mm_set1_ps(p.y), _mm_set1_ps(p.z), _mm_set1_ps(p.w)};
}

// The point whole again, from its lanes: a load of the whole vector would
// wait for a caller's stores of its parts.
inline __m128 point_of(const Broadcast& q) {
  return _mm_unpacklo_ps(_mm_unpacklo_ps(q.x, q.z), _mm_unpacklo_ps(q.y, q.w));
}

// The same from a point held in a register, without a trip through memory.
inline Broadcast broadcast(__m128 p) {
  return Broadcast{_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)),
                   _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2)), _mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3))};
}

// Each lane works ((nx px + ny py) + nz pz) + nw pw and compares it with the
// offset as the plane by plane test does.
inline int block_outside(const ShapePlaneBlock& b, const Broadcast& q) {
  __m128 d = _mm_add_ps(_mm_mul_ps(_mm_load_ps(b.nx), q.x), _mm_mul_ps(_mm_load_ps(b.ny), q.y));
  d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(b.nz), q.z));
  d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(b.nw), q.w));
  return _mm_movemask_ps(_mm_cmpgt_ps(d, _mm_load_ps(b.offset)));
}

// One block (four planes at most, as every part of the solids has) is
// tested straight away; an entry with one block always has its part.
inline bool entry_contains(const PartEntry& e, const Broadcast& q, const Vec4* p) {
  if (e.block_count == 1) return block_outside(e.blocks[0], q) == 0;
  if (!e.part) return false;
  if (e.block_count < 0) return region_contains(e.part, p);
  int outside = 0;
  for (int32_t k = 0; k < e.block_count; ++k) outside |= block_outside(e.blocks[k], q);
  return outside == 0;
}

// The first entry in set order holding the point (its index to the hint);
// null and -1 when none does. Four entries a step: each lane's planes are tested
// with the steps of block_outside. With `kWithW` false the w products are
// left out: the caller knows every packed w is a zero and the point's w
// finite, so each product is a zero and adding it leaves the sum or its
// zero's sign, which no comparison sees.
template <bool kWithW>
[[gnu::always_inline]] inline const PartEntry* scan_groups(const RegionSet* set, const Broadcast& q, const Vec4* point,
                                                           int32_t* hint) {
  const PartEntry* entries = set->entries.data();
  const PartScanGroup* groups = set->scan.data();
  const size_t group_count = set->scan.size();
  for (size_t g = 0; g < group_count; ++g) {
    const PartScanGroup& s = groups[g];
    __m128 outside = _mm_setzero_ps();
    // Unrolled: the four planes' loads then need no index of their own.
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      __m128 d = _mm_add_ps(_mm_mul_ps(_mm_load_ps(s.nx[k]), q.x), _mm_mul_ps(_mm_load_ps(s.ny[k]), q.y));
      d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(s.nz[k]), q.z));
      if constexpr (kWithW) d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(s.nw[k]), q.w));
      outside = _mm_or_ps(outside, _mm_cmpgt_ps(d, _mm_load_ps(s.offset[k])));
    }
    uint32_t held = ~uint32_t(_mm_movemask_ps(outside)) & s.lanes;
    while (held) {
      const uint32_t lane = uint32_t(__builtin_ctz(held));
      const size_t i = g * 4 + lane;
      if (((s.whole >> lane) & 1u) || entry_contains(entries[i], q, point)) {
        *hint = int32_t(i);
        return &entries[i];
      }
      held &= held - 1;
    }
  }
  *hint = -1;
  return nullptr;
}

// The search on from entry `from` (the entries before it hold nothing), one
// entry after another: an entry's whole test passes only where its first
// four planes do, so the first it finds is the groups' first.
[[gnu::noinline]] const PartEntry* scan_on_from(const RegionSet* set, __m128 at, const Vec4* point, int32_t* hint,
                                                size_t from) {
  const Broadcast q = broadcast(at);
  const PartEntry* entries = set->entries.data();
  for (size_t i = from; i < set->entries.size(); ++i)
    if (entry_contains(entries[i], q, point)) {
      *hint = int32_t(i);
      return &entries[i];
    }
  *hint = -1;
  return nullptr;
}

// scan_groups two groups at a step: each lane's sums and comparisons are
// the same steps, eight lanes wide, and the lanes are taken in the same
// order. An entry asked of its part goes on one entry at a time, so the
// search itself calls nothing and keeps nothing across a call.
template <bool kWithW>
[[gnu::target("avx2"), gnu::always_inline]] inline const PartEntry* scan_pairs(const RegionSet* set, __m128 at,
                                                                               const Broadcast& q, const Vec4* point,
                                                                               int32_t* hint) {
  const PartEntry* entries = set->entries.data();
  // Up to the vector's end pointer, which needs no division by a pair's size.
  const PartScanPair* const pairs = set->scan_pairs.data();
  const PartScanPair* const pairs_end = pairs + set->scan_pairs.size();
  const __m256 qx = _mm256_set_m128(q.x, q.x), qy = _mm256_set_m128(q.y, q.y), qz = _mm256_set_m128(q.z, q.z);
  const __m256 qw = _mm256_set_m128(q.w, q.w);
  size_t g = 0;
  for (const PartScanPair* at_pair = pairs; at_pair != pairs_end; ++at_pair, ++g) {
    const PartScanPair& s = *at_pair;
    __m256 outside = _mm256_setzero_ps();
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      __m256 d = _mm256_add_ps(_mm256_mul_ps(_mm256_load_ps(s.nx[k]), qx), _mm256_mul_ps(_mm256_load_ps(s.ny[k]), qy));
      d = _mm256_add_ps(d, _mm256_mul_ps(_mm256_load_ps(s.nz[k]), qz));
      if constexpr (kWithW) d = _mm256_add_ps(d, _mm256_mul_ps(_mm256_load_ps(s.nw[k]), qw));
      outside = _mm256_or_ps(outside, _mm256_cmp_ps(d, _mm256_load_ps(s.offset[k]), _CMP_GT_OS));
    }
    uint32_t held = ~uint32_t(_mm256_movemask_ps(outside)) & s.lanes;
    while (held) {
      const uint32_t lane = uint32_t(__builtin_ctz(held));
      const size_t i = g * 8 + lane;
      const PartEntry& e = entries[i];
      if (!((s.whole >> lane) & 1u)) {
        if (e.block_count < 0) return scan_on_from(set, at, point, hint, i);
        if (!e.part) {
          held &= held - 1;
          continue;
        }
        int out = 0;
        for (int32_t k = 0; k < e.block_count; ++k) out |= block_outside(e.blocks[k], q);
        if (out != 0) {
          held &= held - 1;
          continue;
        }
      }
      *hint = int32_t(i);
      return &e;
    }
  }
  *hint = -1;
  return nullptr;
}

// An infinite or NaN w would make its zero products NaN. Such a w has every
// bit of its exponent set: a test of its bits needs no constants loaded.
inline bool w_finite(const Broadcast& q) {
  return (uint32_t(_mm_cvtsi128_si32(_mm_castps_si128(q.w))) << 1) < 0xff000000u;
}

inline bool scan_without_w(const RegionSet* set, const Broadcast& q) { return set->scan_w_zero && w_finite(q); }

[[gnu::target("avx2"), gnu::noinline]] const PartEntry* scan_for_wide(const RegionSet* set, __m128 at,
                                                                      const Vec4* point, int32_t* hint) {
  const Broadcast q = broadcast(at);
  if (scan_without_w(set, q)) return scan_pairs<false>(set, at, q, point, hint);
  return scan_pairs<true>(set, at, q, point, hint);
}

// The point comes whole in a register and is spread here: its lanes then
// need no copy in memory on the way in.
[[gnu::noinline]] const PartEntry* scan_for(const RegionSet* set, __m128 at, const Vec4* point, int32_t* hint) {
  if (set->avx2_paths) return scan_for_wide(set, at, point, hint);
  const Broadcast q = broadcast(at);
  if (scan_without_w(set, q)) return scan_groups<false>(set, q, point, hint);
  return scan_groups<true>(set, q, point, hint);
}

// The entry that answers for the point: the hinted one when it holds it,
// else the first in set order (the hint then takes its index); null and a
// hint of -1 when none does. Inline: as a call the point goes through
// memory into it and the answer's search back out.
// `q` is the point spread, `at` the point whole.
[[gnu::always_inline]] inline const PartEntry* entry_for(const RegionSet* set, const Broadcast& q, __m128 at,
                                                         const Vec4* point, int32_t* hint) {
  const PartEntry* entries = set->entries.data();
  const size_t count = set->entries.size();
  const int32_t h = *hint;
  if (h >= 0 && size_t(h) < count) {
    const PartEntry& e = entries[size_t(h)];
    if (entry_contains(e, q, point)) return &e;
  }
  return scan_for(set, at, point, hint);
}

}  // namespace

SurfaceRegion::SurfaceRegion(int32_t plane_count) : planes(plane_count > 0 ? size_t(plane_count) : 0) {}

VertexRegion::VertexRegion(int32_t plane_count, const Vec4& c) : SurfaceRegion(plane_count), centre(c) {}

Vec4* VertexRegion::surface_normal_at(Vec4* out, const Vec4* p) const {
  *out = corner_normal(centre, *p);
  return out;
}

void VertexRegion::settle(Vec4* p, Vec4* n, float r) const { corner_settle(centre, p, n, r); }

EdgeRegion::EdgeRegion(int32_t plane_count, const Vec4& a, const Vec4& b)
    : SurfaceRegion(plane_count), origin(a), direction(v4_sub(b, a)) {
  vec4_normalize_eps(&direction);
}

Vec4* EdgeRegion::surface_normal_at(Vec4* out, const Vec4* p) const {
  *out = edge_normal(origin, direction, *p);
  return out;
}

void EdgeRegion::settle(Vec4* p, Vec4* n, float r) const { edge_settle(origin, direction, p, n, r); }

FaceRegion::FaceRegion(int32_t plane_count, const Vec4& o, const Vec4& u)
    : SurfaceRegion(plane_count), origin(o), normal(u) {}

Vec4* FaceRegion::surface_normal_at(Vec4* out, const Vec4*) const {
  *out = normal;
  return out;
}

void FaceRegion::settle(Vec4* p, Vec4* n, float r) const { face_settle(origin, normal, p, n, r); }

void region_plane_set(SurfaceRegion* part, int32_t index, const Vec4& normal, const Vec4& point) {
  part->planes[size_t(index)] = RegionPlane{normal, v4_dot(normal, point)};
}

bool region_contains(const SurfaceRegion* part, const Vec4* p) {
  for (const RegionPlane& plane : part->planes)
    if (v4_dot(plane.normal, *p) > plane.offset) return false;
  return true;
}

RegionSet::~RegionSet() { region_set_destroy(this); }

void region_set_init(RegionSet* set, float rounding, float fallback_radius, int32_t count) {
  set->surface_radius = rounding;
  set->bound_radius = fallback_radius;
  set->regions.assign(count > 0 ? size_t(count) : 0, nullptr);
  set->entries.assign(set->regions.size(), PartEntry{});
  set->scan.assign((set->regions.size() + 3) / 4, PartScanGroup{});
  set->scan_pairs.assign((set->regions.size() + 7) / 8, PartScanPair{});
  set->scan_w_zero = true;
  set->quick_entries = 0;
  set->avx2_paths = cpu_has_avx2();
  // Every entry takes part in the search; an empty one's zero planes hold
  // every point and its full test then refuses it.
  for (size_t i = 0; i < set->regions.size(); ++i) {
    set->scan[i / 4].lanes |= 1u << (i % 4);
    set->scan_pairs[i / 8].lanes |= 1u << (i % 8);
  }
}

namespace {

// The entry's first block into its lane of the search's group.
// An entry's first planes into lane `lane` of a group of four or a pair of
// groups, with whether they are all its planes.
template <class Lanes>
void lane_put(Lanes& g, uint32_t lane, const ShapePlaneBlock& b, bool whole) {
  for (int k = 0; k < 4; ++k) {
    g.nx[k][lane] = b.nx[k];
    g.ny[k][lane] = b.ny[k];
    g.nz[k][lane] = b.nz[k];
    g.nw[k][lane] = b.nw[k];
    g.offset[k][lane] = b.offset[k];
  }
  g.whole = (g.whole & ~(1u << lane)) | (whole ? 1u << lane : 0u);
}

void scan_lane_set(RegionSet* set, int32_t index) {
  const PartEntry& e = set->entries[size_t(index)];
  const ShapePlaneBlock& b = e.blocks[0];
  lane_put(set->scan[size_t(index) / 4], uint32_t(index) % 4, b, e.block_count == 1);
  lane_put(set->scan_pairs[size_t(index) / 8], uint32_t(index) % 8, b, e.block_count == 1);
  bool w_zero = true;
  for (const PartScanGroup& group : set->scan)
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) w_zero = w_zero && group.nw[k][l] == 0.0f;
  set->scan_w_zero = w_zero;
}

}  // namespace

void region_set_store(RegionSet* set, int32_t index, SurfaceRegion* part) {
  set->regions[size_t(index)] = part;
  PartEntry& e = set->entries[size_t(index)];
  e = PartEntry{};
  e.part = part;
  if (index < 64) set->quick_entries &= ~(uint64_t(1) << index);
  if (!part) {
    scan_lane_set(set, index);
    return;
  }
  const size_t planes = part->planes.size();
  if (planes > size_t(PartEntry::kBlocks) * 4) {
    e.block_count = -1;
  } else {
    e.block_count = int32_t((planes + 3) / 4);
    for (size_t i = 0; i < planes; ++i) {
      ShapePlaneBlock& b = e.blocks[i / 4];
      const RegionPlane& plane = part->planes[i];
      b.nx[i % 4] = plane.normal.x;
      b.ny[i % 4] = plane.normal.y;
      b.nz[i % 4] = plane.normal.z;
      b.nw[i % 4] = plane.normal.w;
      b.offset[i % 4] = plane.offset;
    }
  }
  scan_lane_set(set, index);
  // The three types' answers are final, so a type found here answers as
  // its feature for every subtype.
  if (const auto* corner = dynamic_cast<const VertexRegion*>(part)) {
    e.feature = PartEntry::kCorner;
    e.a = corner->centre;
  } else if (const auto* edge = dynamic_cast<const EdgeRegion*>(part)) {
    e.feature = PartEntry::kEdge;
    e.a = edge->origin;
    e.b = edge->direction;
  } else if (const auto* face = dynamic_cast<const FaceRegion*>(part)) {
    e.feature = PartEntry::kFace;
    e.a = face->origin;
    e.b = face->normal;
  }
  bool w_zero = true;
  for (const ShapePlaneBlock& b : e.blocks)
    for (int k = 0; k < 4; ++k) w_zero = w_zero && b.nw[k] == 0.0f;
  if (index < 64 && e.block_count >= 1 && e.feature != PartEntry::kOther && w_zero)
    set->quick_entries |= uint64_t(1) << index;
}

namespace {

// The features' answers for the entries, a vector a register: the parts'
// operations in their order, so the same bits, without taking each vector
// apart into four scalars.
[[gnu::always_inline]] inline __m128 load4(const Vec4& v) { return _mm_loadu_ps(&v.x); }

// dot4's sum of the lanes, x, y, z, then w, in the first lane: the root
// and the answer then take it from there.
[[gnu::always_inline]] inline __m128 dot4s(__m128 a, __m128 b) {
  const __m128 m = _mm_mul_ps(a, b);
  return _mm_add_ss(_mm_add_ss(_mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(m, m)),
                    _mm_shuffle_ps(m, m, _MM_SHUFFLE(3, 3, 3, 3)));
}

[[gnu::always_inline]] inline float dot4v(__m128 a, __m128 b) { return _mm_cvtss_f32(dot4s(a, b)); }

// unit_or_x; the squares' sum is never negative, so the root needs no
// library call for one, and its root no absolute value (a NaN fails the
// test either way).
[[gnu::always_inline]] inline __m128 unit_or_x4(__m128 v) {
  const float len = _mm_cvtss_f32(_mm_sqrt_ss(dot4s(v, v)));
  if (__builtin_expect(!(len > kNormalizeEpsThreshold), 0)) return _mm_setr_ps(1.0f, 0.0f, 0.0f, 0.0f);
  return _mm_mul_ps(v, _mm_set1_ps(1.0f / len));
}

// a + v * k.
[[gnu::always_inline]] inline __m128 add_scaled4(__m128 a, __m128 v, float k) {
  return _mm_add_ps(a, _mm_mul_ps(v, _mm_set1_ps(k)));
}

[[gnu::always_inline]] inline __m128 edge_normal4(__m128 origin, __m128 direction, __m128 p) {
  const __m128 v = _mm_sub_ps(p, origin);
  return unit_or_x4(add_scaled4(v, direction, -dot4v(v, direction)));
}

// A corner's, edge's or face's settle of the point (`at`), the settled
// point handed back and its normal to m; `a` and `b` are the entry's two
// vectors.
[[gnu::always_inline]] inline __m128 feature_settle(PartEntry::Feature f, __m128 a, __m128 b, float r, __m128 at,
                                                    __m128* m) {
  switch (f) {
    case PartEntry::kCorner:
      *m = unit_or_x4(_mm_sub_ps(at, a));
      return add_scaled4(a, *m, r);
    case PartEntry::kEdge: {
      *m = edge_normal4(a, b, at);
      const float t = dot4v(_mm_sub_ps(at, a), b);
      return add_scaled4(add_scaled4(a, b, t), *m, r);
    }
    default: {
      const float s = dot4v(_mm_sub_ps(at, a), b) - r;
      *m = b;
      return add_scaled4(at, b, -s);
    }
  }
}

// A corner's, edge's or face's normal at the point.
[[gnu::always_inline]] inline __m128 feature_normal(PartEntry::Feature f, __m128 a, __m128 b, __m128 at) {
  switch (f) {
    case PartEntry::kCorner:
      return unit_or_x4(_mm_sub_ps(at, a));
    case PartEntry::kEdge:
      return edge_normal4(a, b, at);
    default:
      return b;
  }
}

// The entry's settle of the point p holds (`at`), or with none the fallback
// sphere's; the settled point is handed back too. Inline: the point goes on
// to the normal.
[[gnu::always_inline]] inline __m128 settle_by(const RegionSet* set, const PartEntry* e, __m128 at, Vec4* p, Vec4* n) {
  if (e) {
    if (e->feature != PartEntry::kOther) {
      __m128 m;
      const __m128 settled = feature_settle(e->feature, load4(e->a), load4(e->b), set->surface_radius, at, &m);
      _mm_storeu_ps(&n->x, m);
      _mm_storeu_ps(&p->x, settled);
      return settled;
    }
    e->part->settle(p, n, set->surface_radius);
    return load4(*p);
  }
  // Onto the sphere round the origin: x, y and z scaled, w set.
  const __m128 u = _mm_mul_ps(unit_or_x4(at), _mm_set1_ps(set->bound_radius));
  const __m128 one_w = _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
  const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
  const __m128 settled = _mm_or_ps(_mm_and_ps(xyz, u), one_w);
  _mm_storeu_ps(&p->x, settled);
  n->w = 0.0f;
  return settled;
}

// The entry's normal at the point p holds (`at`), or with none +x.
[[gnu::always_inline]] inline Vec4* normal_by(const PartEntry* e, Vec4* out, const Vec4* p, __m128 at) {
  if (e) {
    if (e->feature != PartEntry::kOther) {
      _mm_storeu_ps(&out->x, feature_normal(e->feature, load4(e->a), load4(e->b), at));
      return out;
    }
    return e->part->surface_normal_at(out, p);
  }
  *out = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  return out;
}

}  // namespace

namespace {

// The settle by the entry (or none) chosen for the point asked, then the
// normal at the settled point.
[[gnu::always_inline]] inline bool settle_normal_by(const RegionSet* set, const PartEntry* e, __m128 asked, Vec4* p,
                                                    Vec4* n, int32_t* hint, Vec4* out) {
  const __m128 settled = settle_by(set, e, asked, p, n);
  // From here *p holds the settled point: the parts asked in full read it
  // there (the normal goes to `out`, never to p).
  const Broadcast s = broadcast(settled);
  // The settle left the entry's index as the hint: the normal's search
  // would try that entry first.
  if (e && entry_contains(*e, s, p)) {
    normal_by(e, out, p, settled);
    // The features' settle normal is their normal at the point asked, so a
    // point left as it was has both from one formula of the same bits.
    const __m128i same = _mm_cmpeq_epi32(_mm_castps_si128(asked), _mm_castps_si128(settled));
    return e->feature != PartEntry::kOther && _mm_movemask_epi8(same) == 0xffff;
  }
  normal_by(entry_for(set, s, settled, p, hint), out, p, settled);
  return false;
}

// The question in full: any hint, any entry.
[[gnu::noinline]] bool settle_normal_in_full(const RegionSet* set, Vec4* p, Vec4* n, int32_t* hint, Vec4* out) {
  const Broadcast q = broadcast(*p);
  const __m128 asked = point_of(q);
  return settle_normal_by(set, entry_for(set, q, asked, p, hint), asked, p, n, hint, out);
}

// The question past a hinted entry that does not hold the point: the
// search's entry, its settle and the normal.
[[gnu::noinline]] bool settle_normal_searched(const RegionSet* set, __m128 asked, Vec4* p, Vec4* n, int32_t* hint,
                                              Vec4* out) {
  return settle_normal_by(set, scan_for(set, asked, p, hint), asked, p, n, hint, out);
}

// The normal at a settled point its entry does not hold: the search's answer.
[[gnu::noinline]] bool normal_searched(const RegionSet* set, __m128 settled, const Vec4* p, int32_t* hint, Vec4* out) {
  normal_by(entry_for(set, broadcast(settled), settled, p, hint), out, p, settled);
  return false;
}

// block_outside without the w products.
inline int block_outside_xyz(const ShapePlaneBlock& b, const Broadcast& q) {
  __m128 d = _mm_add_ps(_mm_mul_ps(_mm_load_ps(b.nx), q.x), _mm_mul_ps(_mm_load_ps(b.ny), q.y));
  d = _mm_add_ps(d, _mm_mul_ps(_mm_load_ps(b.nz), q.z));
  return _mm_movemask_ps(_mm_cmpgt_ps(d, _mm_load_ps(b.offset)));
}

// entry_contains for an entry the quick answers take (its bit set: one or
// two blocks, every packed w a zero), without the w products. Where the
// point's w is finite each product is a zero, and adding it changes no
// comparison; where it is not, each is NaN and every plane passes.
[[gnu::always_inline]] inline bool feature_holds(const PartEntry& e, const Broadcast& q) {
  static_assert(PartEntry::kBlocks == 2);
  int outside = block_outside_xyz(e.blocks[0], q);
  if (e.block_count == 2) outside |= block_outside_xyz(e.blocks[1], q);
  return outside == 0 || !w_finite(q);
}

// The settle the whole way: any hint, any entry.
[[gnu::noinline]] void settle_in_full(const RegionSet* set, Vec4* p, Vec4* n, int32_t* hint) {
  const Broadcast q = broadcast(*p);
  const __m128 at = point_of(q);
  settle_by(set, entry_for(set, q, at, p, hint), at, p, n);
}

// The settle past a hinted entry that does not hold the point.
[[gnu::noinline]] void settle_past_hint(const RegionSet* set, __m128 at, Vec4* p, Vec4* n, int32_t* hint) {
  settle_by(set, scan_for(set, at, p, hint), at, p, n);
}

// The normal the whole way: any hint, any entry.
[[gnu::noinline]] Vec4* normal_in_full(Vec4* out, const RegionSet* set, const Vec4* p, int32_t* hint) {
  const Broadcast q = broadcast(*p);
  const __m128 at = point_of(q);
  return normal_by(entry_for(set, q, at, p, hint), out, p, at);
}

// The normal past a hinted entry that does not hold the point.
[[gnu::noinline]] Vec4* normal_past_hint(Vec4* out, const RegionSet* set, __m128 at, const Vec4* p, int32_t* hint) {
  return normal_by(scan_for(set, at, p, hint), out, p, at);
}

// The hinted entry is a feature the quick answers can use (packed planes,
// a known feature), else the whole way. One bit says so; a negative hint
// is past 63.
[[gnu::always_inline]] inline bool quick_hint(const RegionSet* set, int32_t h) {
  return uint32_t(h) <= 63u && ((set->quick_entries >> uint32_t(h)) & 1u) != 0;
}

}  // namespace

void region_set_surface_point(const RegionSet* set, Vec4* p, Vec4* n, int32_t* hint) {
  // As the settle with the normal: a feature's hinted entry holding the
  // point answers without a call or a frame.
  const int32_t h = *hint;
  if (!quick_hint(set, h)) return settle_in_full(set, p, n, hint);
  const PartEntry* e = set->entries.data() + uint32_t(h);
  const Broadcast q = broadcast(*p);
  const __m128 at = point_of(q);
  if (!feature_holds(*e, q)) return settle_past_hint(set, at, p, n, hint);
  __m128 m;
  const __m128 settled = feature_settle(e->feature, load4(e->a), load4(e->b), set->surface_radius, at, &m);
  _mm_storeu_ps(&n->x, m);
  _mm_storeu_ps(&p->x, settled);
}

Vec4* region_set_normal_at(Vec4* out, const RegionSet* set, const Vec4* p, int32_t* hint) {
  // As the settle: a feature's hinted entry holding the point answers
  // without a call or a frame.
  const int32_t h = *hint;
  if (!quick_hint(set, h)) return normal_in_full(out, set, p, hint);
  const PartEntry* e = set->entries.data() + uint32_t(h);
  const Broadcast q = broadcast(*p);
  const __m128 at = point_of(q);
  if (!feature_holds(*e, q)) return normal_past_hint(out, set, at, p, hint);
  _mm_storeu_ps(&out->x, feature_normal(e->feature, load4(e->a), load4(e->b), at));
  return out;
}

bool region_set_settle_normal(const RegionSet* set, Vec4* p, Vec4* n, int32_t* hint, Vec4* out) {
  // Nearly always the hinted entry is a feature with packed planes holding
  // both the point and the settled point. That path calls nothing, so it
  // needs no frame; any other goes the whole way, where asking again what
  // was asked here gives the same answers.
  const int32_t h = *hint;
  if (!quick_hint(set, h)) return settle_normal_in_full(set, p, n, hint, out);
  const PartEntry* e = set->entries.data() + uint32_t(h);
  const Broadcast q = broadcast(*p);
  const __m128 asked = point_of(q);
  if (!feature_holds(*e, q)) return settle_normal_searched(set, asked, p, n, hint, out);
  const PartEntry::Feature f = e->feature;
  const __m128 a = load4(e->a), b = load4(e->b);
  __m128 m;
  const __m128 settled = feature_settle(f, a, b, set->surface_radius, asked, &m);
  _mm_storeu_ps(&n->x, m);
  _mm_storeu_ps(&p->x, settled);
  if (!feature_holds(*e, broadcast(settled))) return normal_searched(set, settled, p, hint, out);
  _mm_storeu_ps(&out->x, feature_normal(f, a, b, settled));
  const __m128i same = _mm_cmpeq_epi32(_mm_castps_si128(asked), _mm_castps_si128(settled));
  return _mm_movemask_epi8(same) == 0xffff;
}

namespace {

// The direction and velocity one vector (rare): the in-turn way.
[[gnu::noinline]] bool tangents_in_turn(__m128 n, Vec4* d, Vec4* v, bool unmoved) {
  Vec4 kept;
  _mm_storeu_ps(&kept.x, n);
  settle_tangents(&kept, d, v);
  return unmoved;
}

// The quick path's ends, each called last, so that the quick path needs no
// frame. The settled point left its entry: the normal's search, then the
// tangents.
[[gnu::noinline]] bool tangents_normal_searched(const RegionSet* set, __m128 settled, __m128 m, Vec4* p, Vec4* d,
                                                Vec4* v, int32_t* hint, Vec4* out) {
  normal_searched(set, settled, p, hint, out);
  if (d == v) return tangents_in_turn(m, d, v, false);
  settle_tangents_apart(m, d, v);
  return false;
}

// The quick path past the hinted entry's test, one body a feature: the
// settle and the normal then choose their formulas once.
template <PartEntry::Feature f, bool kVex>
[[gnu::always_inline]] inline bool feature_settle_tangents(const RegionSet* set, const PartEntry* e, __m128 asked,
                                                           Vec4* p, Vec4* d, Vec4* v, int32_t* hint, Vec4* out) {
  const __m128 a = load4(e->a), b = load4(e->b);
  __m128 m;
  const __m128 settled = feature_settle(f, a, b, set->surface_radius, asked, &m);
  _mm_storeu_ps(&p->x, settled);
  // A point left with its bits would need neither the test nor the normal
  // again, but a branch on it goes either way from body to body.
  if (!feature_holds(*e, broadcast(settled))) return tangents_normal_searched(set, settled, m, p, d, v, hint, out);
  _mm_storeu_ps(&out->x, feature_normal(f, a, b, settled));
  const bool unmoved = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(asked), _mm_castps_si128(settled))) == 0xffff;
  if (d == v) return tangents_in_turn(m, d, v, unmoved);
  settle_tangents_apart<kVex>(m, d, v);
  return unmoved;
}

// The hinted entry missed (`asked` the point whole) and the search gave
// `e`, its index to the hint: it holds the point, so one the quick answers
// take goes on as the quick path; any other settles with its settle normal
// through memory.
template <bool kVex>
[[gnu::always_inline]] inline bool tangents_searched(const RegionSet* set, const PartEntry* e, __m128 asked, Vec4* p,
                                                     Vec4* d, Vec4* v, int32_t* hint, Vec4* out) {
  if (quick_hint(set, *hint)) {
    switch (e->feature) {
      case PartEntry::kCorner:
        return feature_settle_tangents<PartEntry::kCorner, kVex>(set, e, asked, p, d, v, hint, out);
      case PartEntry::kEdge:
        return feature_settle_tangents<PartEntry::kEdge, kVex>(set, e, asked, p, d, v, hint, out);
      case PartEntry::kFace:
        return feature_settle_tangents<PartEntry::kFace, kVex>(set, e, asked, p, d, v, hint, out);
      case PartEntry::kOther:
        break;
    }
  }
  Vec4 n{};
  const bool unmoved = settle_normal_by(set, e, asked, p, &n, hint, out);
  if (d == v) return tangents_in_turn(_mm_loadu_ps(&n.x), d, v, unmoved);
  settle_tangents_apart<kVex>(_mm_loadu_ps(&n.x), d, v);
  return unmoved;
}

// Its two encodings, one for each of the quick path's.
[[gnu::noinline]] bool tangents_searched_sse(const RegionSet* set, __m128 asked, Vec4* p, Vec4* d, Vec4* v,
                                             int32_t* hint, Vec4* out) {
  return tangents_searched<false>(set, scan_for(set, asked, p, hint), asked, p, d, v, hint, out);
}

// The AVX2 body is only asked where the pairs' search is the one; the
// search in line needs no frame of its own. Its one caller has just seen
// the hinted entry's planes leave the point out, which with a w not finite
// they never do: the w is finite, so only the set's w need be asked.
[[gnu::target("avx2"), gnu::noinline]] bool tangents_searched_vex(const RegionSet* set, __m128 asked, Vec4* p, Vec4* d,
                                                                  Vec4* v, int32_t* hint, Vec4* out) {
  const Broadcast q = broadcast(asked);
  const PartEntry* e =
      set->scan_w_zero ? scan_pairs<false>(set, asked, q, p, hint) : scan_pairs<true>(set, asked, q, p, hint);
  return tangents_searched<true>(set, e, asked, p, d, v, hint, out);
}

// No quick entry: the whole way.
[[gnu::noinline]] bool tangents_in_full(const RegionSet* set, Vec4* p, Vec4* d, Vec4* v, int32_t* hint, Vec4* out) {
  Vec4 n{};
  const bool unmoved = settle_normal_in_full(set, p, &n, hint, out);
  if (d == v) return tangents_in_turn(_mm_loadu_ps(&n.x), d, v, unmoved);
  settle_tangents_apart(_mm_loadu_ps(&n.x), d, v);
  return unmoved;
}

// region_set_settle_normal's quick path with its settle normal kept in a
// register for the tangents; the point and the normal are written before
// the direction and velocity are read, as in the two steps.
template <bool kVex>
[[gnu::always_inline]] inline bool settle_tangents_quick(const RegionSet* set, Vec4* p, Vec4* d, Vec4* v, int32_t* hint,
                                                         Vec4* out) {
  const int32_t h = *hint;
  if (!quick_hint(set, h)) return tangents_in_full(set, p, d, v, hint, out);
  const PartEntry* e = set->entries.data() + uint32_t(h);
  const Broadcast q = broadcast(*p);
  const __m128 asked = point_of(q);
  if (!feature_holds(*e, q)) {
    if constexpr (kVex) return tangents_searched_vex(set, asked, p, d, v, hint, out);
    return tangents_searched_sse(set, asked, p, d, v, hint, out);
  }
  // A quick entry is one of the three; faces come most often, so first.
  const PartEntry::Feature f = e->feature;
  if (__builtin_expect(f == PartEntry::kFace, 1))
    return feature_settle_tangents<PartEntry::kFace, kVex>(set, e, asked, p, d, v, hint, out);
  if (f == PartEntry::kEdge) return feature_settle_tangents<PartEntry::kEdge, kVex>(set, e, asked, p, d, v, hint, out);
  return feature_settle_tangents<PartEntry::kCorner, kVex>(set, e, asked, p, d, v, hint, out);
}

}  // namespace

bool region_set_settle_tangents_sse(const RegionSet* set, Vec4* p, Vec4* d, Vec4* v, int32_t* hint, Vec4* out) {
  return settle_tangents_quick<false>(set, p, d, v, hint, out);
}

// The same steps in AVX's encoding, where a step need not overwrite one of
// its operands: none of the register copies before each step.
[[gnu::target("avx2")]] bool region_set_settle_tangents_vex(const RegionSet* set, Vec4* p, Vec4* d, Vec4* v,
                                                            int32_t* hint, Vec4* out) {
  return settle_tangents_quick<true>(set, p, d, v, hint, out);
}

void region_set_destroy(RegionSet* set) {
  for (SurfaceRegion*& part : set->regions) {
    delete part;
    part = nullptr;
  }
  std::vector<SurfaceRegion*>().swap(set->regions);
  set->quick_entries = 0;
  std::vector<PartEntry>().swap(set->entries);
  std::vector<PartScanGroup>().swap(set->scan);
  std::vector<PartScanPair>().swap(set->scan_pairs);
}

}  // namespace vantor
