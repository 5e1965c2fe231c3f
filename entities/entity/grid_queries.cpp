#include "entities/entity/grid_queries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <type_traits>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/grid_member_cells.h"
#include "entities/entity/grid_members.h"
#include "entities/entity/grid_square.h"
#include "entities/entity_worker.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/random.h"
#include "platform/system/layer_constants.h"

namespace vantor {

namespace ec = entity_constants;

namespace {

enum class Query { Same, Solid, Linked };

void request(Entity* e, uint32_t* state, float radius, float strength) {
  e->query_radius = radius;
  e->query_strength = strength;
  *state = 1;
}

void add(Vec4* v, const Vec4& d) {
  v->x += d.x;
  v->y += d.y;
  v->z += d.z;
  v->w += d.w;
}

// One neighbour against the searching entity: the push apart, or the
// nudges of two that coincide. The walk over the cells' lists calls it for
// every object it passes; the walk over the copy below makes the same
// moves in the same order.
[[gnu::always_inline]] inline void meet(Entity* s, Vec4* s_velocity, float k, Query query, const WorldObject* other,
                                        RandomMt19937* random, WorldObject* o, Vec4* o_velocity, int32_t type_number,
                                        bool participant, const Vec4& at, float radius) {
  if (o == s) return;
  const bool fixed = query == Query::Solid && participant;
  const bool linked = query == Query::Linked && o == other;
  if (type_number != s->type_number && !fixed && !linked) return;
  const Vec4& p = s->position;
  Vec4 d{at.x - p.x, at.y - p.y, at.z - p.z, at.w - p.w};
  const float q = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
  const float reach = s->radius + radius;
  if (q >= reach * reach) return;
  if (q < ec::kCoincidence) {
    Vec4 nudge;
    random_vector(&nudge, random, ec::kNudgeScale);
    add(s_velocity, nudge);
    if (!linked) {
      random_vector(&nudge, random, ec::kNudgeScale);
      add(o_velocity, nudge);
    }
    return;
  }
  const float len = vec4_normalize(&d);
  const float push = k * (reach - len);
  const float share = ec::kPartnerShare * push;
  const Vec4 pv{share * d.x, share * d.y, share * d.z, share * d.w};
  const int times = fixed || linked ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    s_velocity->x -= pv.x;
    s_velocity->y -= pv.y;
    s_velocity->z -= pv.z;
    s_velocity->w -= pv.w;
  }
  if (times == 1) add(o_velocity, pv);
}

// A cell's records of one type, in their list order.
struct TypeRun {
  int32_t type_number;
  uint32_t begin, end;
};

// The entries of a cell's row of run places, picked by the low bits of a
// type number: the place among the cell's runs of the run that picks it,
// if the copy of this take wrote it; kShared when two types' runs pick it.
constexpr uint32_t kPlaceColumns = 64;
struct RunPlace {
  uint32_t take;
  uint32_t place;
};
constexpr uint32_t kShared = ~0u;

// Spare lanes after the last record, so that sixteen lanes read from any
// record stay inside the columns.
constexpr uint32_t kSpareLanes = 15;

// What the queries read of their neighbours. During the worker's walk
// nothing moves and no object joins or leaves a cell (only motion vectors
// change), so the walk copies the cells once: each cell's records grouped
// by type, each type's in its list's order, in columns that a query scans
// several at a time instead of chasing every neighbour's object.
struct GridCopy {
  bool active = false;
  uint32_t count = 0;
  // The worker's generator, asked for once a take rather than by every query.
  RandomMt19937* random = nullptr;
  // The records' places and reach, each column `stride` floats past the one
  // before in one block, so that the take's record pass reaches all five
  // from one address. The stride is 30 lines past a multiple of 4 KB: one
  // record's five lines then fall in cache sets far apart (a stride of one
  // line past put them in neighbouring sets and the sweeps missed more).
  static constexpr size_t kColumnSkew = 30 * 64 / sizeof(float);
  std::vector<float> place_columns;
  size_t stride = 0;
  float *x = nullptr, *y = nullptr, *z = nullptr, *w = nullptr, *radius = nullptr;
  std::vector<WorldObject*> object;
  // The records' motion while the walk runs: the queries add to these, and
  // the drop stores the changed ones back, so that the walk does not write
  // the objects' lines while the main thread reads them.
  std::vector<Vec4> velocity;
  // The record of each entry of the cells' arrays, gone ones included:
  // cell i's entries are [entry_begin[i], entry_begin[i + 1]); a gone
  // entry's is kNoRecord.
  std::vector<uint32_t> entry_record;
  std::array<uint32_t, ec::kGridCells + 1> entry_begin{};
  // The entry of each of the owners below, in the cells that lost some;
  // in the others each member's entry is its cell's first and its place.
  std::vector<uint32_t> owner_entry;
  // Cell i's runs are [run_begin[i], run_begin[i + 1]) of runs, if it has
  // a row of run places; the other cells' entries are left as they were.
  std::vector<TypeRun> runs;
  std::array<uint32_t, ec::kGridCells + 1> run_begin{};
  // Each cell's row of run places (row 0, of no runs, for the cells with
  // no live member).
  std::array<uint32_t, ec::kGridCells> place_row{};
  // The cells whose lists are not empty, in order.
  std::array<uint32_t, ec::kGridCells> occupied{};
  uint32_t occupied_count = 0;
  std::vector<RunPlace> places;
  uint32_t take = 0;
  // Every cell's live members in its list's order: cell i's are
  // [owners_begin[i], owners_begin[i + 1]) of owners.
  std::vector<GridMember> owners;
  std::array<uint32_t, ec::kGridCells + 1> owners_begin{};
  // The record of each of those members, for the queries that also meet
  // objects of other types; the records' types and flags only they read.
  // The flags are taken with the copy; the rest, read from the runs and the
  // entries' records, once the first such query of the walk asks.
  std::vector<uint32_t> listed;
  std::vector<int32_t> type;
  // The participant flag as it stands in the flags (0 or the flag), which
  // takes no shift.
  std::vector<uint8_t> participant;
  // Each record's place in the order of its cell's list, as an index of
  // listed.
  std::vector<uint32_t> list_at;
  bool others_ready = false;
  // The slot of the type of each of one cell's members.
  std::vector<uint32_t> slot;
  std::vector<int32_t> types;
  std::vector<uint32_t> type_next;
  // The widest sweep's pushes and hits: room for a cell's members and a
  // step past them.
  struct alignas(16) Push {
    float lanes[4];
  };
  std::vector<Push> pushes;
  std::vector<uint32_t> hits;
  // A same-type query's pushes kept by record, and its hits, while it waits
  // for the next one to be applied beside it; and the next one's hits. The
  // two queries' pushes share the one column: the next one's spans, and
  // the lanes its steps store past their ends, keep off the held one's.
  std::vector<Push> held_pushes;
  std::vector<uint32_t> held_hits, next_hits;
  // For each low byte of a type number, the last type of that byte met in
  // the cell and its slot in types; none (a type of another low byte, as
  // every entry holds between cells) if no such type has been met.
  struct TypeSlot {
    int32_t type;
    uint32_t slot;
  };
  std::array<TypeSlot, 256> type_slot = [] {
    std::array<TypeSlot, 256> none{};
    for (uint32_t low = 0; low < 256; ++low) none[low] = TypeSlot{int32_t(low ^ 1), 0};
    return none;
  }();

  // Room for `more` records and the spare lanes; the columns only grow.
  void make_room(uint32_t more) {
    const size_t needed = size_t(count) + more + kSpareLanes;
    if (needed <= object.size()) return;
    const size_t size = std::max(needed, object.size() * 2);
    stride = (size + 1023) / 1024 * 1024 + kColumnSkew;
    place_columns.resize(5 * stride);
    x = place_columns.data();
    y = x + stride;
    z = y + stride;
    w = z + stride;
    radius = w + stride;
    velocity.resize(size);
    object.resize(size);
    type.resize(size);
    participant.resize(size);
    list_at.resize(size);
    held_pushes.resize(size);
    for (auto* column : {&held_hits, &next_hits}) column->resize(size + 1);
  }
};
GridCopy g_copy;
constexpr uint32_t kNoRecord = ~0u;
static_assert(kObjectParticipant != 0 && kObjectParticipant <= 0xFF);

// The cell's run of the type, or null: inline, as every query asks it for
// each of its cells.
[[gnu::always_inline]] inline const TypeRun* run_in_cell(const GridCopy& c, size_t cell, int32_t type_number) {
  const TypeRun *t = c.runs.data() + c.run_begin[cell], *t_end = c.runs.data() + c.run_begin[cell + 1];
  const RunPlace& at = c.places[size_t(c.place_row[cell]) * kPlaceColumns + (uint32_t(type_number) & (kPlaceColumns - 1))];
  if (at.take != c.take) return nullptr;
  if (at.place != kShared) return t[at.place].type_number == type_number ? t + at.place : nullptr;
  for (; t != t_end; ++t)
    if (t->type_number == type_number) return t;
  return nullptr;
}

// The entity's record, where the walk keeps its motion; kNoRecord when it
// has none, and the walk moves its own.
uint32_t record_of(const GridCopy& c, const Entity* s) {
  const int32_t cell = s->cell_index, slot = s->cell_slot;
  if (!c.active || cell < 0 || cell >= ec::kGridCells || slot < 0) return kNoRecord;
  const uint32_t entry = c.entry_begin[size_t(cell)] + uint32_t(slot);
  if (entry >= c.entry_begin[size_t(cell) + 1]) return kNoRecord;
  const uint32_t record = c.entry_record[entry];
  if (record >= c.count || c.object[record] != s) return kNoRecord;
  return record;
}

// Where an entity's query states begin and its entity type lies, from its
// slot: a member of the grid need not be an entity, so they are reached
// from the slot it filed rather than from its owner.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::ptrdiff_t kStatesFromSlot = std::ptrdiff_t(offsetof(Entity, query_state)) - std::ptrdiff_t(offsetof(Entity, cell_slot));
constexpr std::ptrdiff_t kTypeFromSlot = std::ptrdiff_t(offsetof(Entity, entity_type)) - std::ptrdiff_t(offsetof(Entity, cell_slot));
// The two hints cover them only while they stay 32 bytes from a 16-byte
// boundary (world objects are 16-aligned).
static_assert(offsetof(Entity, query_state) % 16 == 0 &&
              offsetof(Entity, entity_type) + sizeof(int32_t) - offsetof(Entity, query_state) == 32);
#pragma GCC diagnostic pop

// The lines of a member the copy reads, and those from its query states to
// its entity type, where an entity keeps what the walk and its queries read
// next. A posted job's walk reads no list node.
[[gnu::always_inline]] inline void prefetch_fields(const GridMember& m) {
  const WorldObject* o = m.owner;
  __builtin_prefetch(&o->position);
  __builtin_prefetch(&o->radius);
  __builtin_prefetch(&o->type_number);
  const auto slot = reinterpret_cast<std::uintptr_t>(m.slot);
  for (const std::uintptr_t at : {slot + kStatesFromSlot, slot + kTypeFromSlot})
    __builtin_prefetch(reinterpret_cast<const void*>(at));
}

SweepLanes g_lanes_limit = SweepLanes::Widest;

// Records [begin, end) of the copy.
struct Span {
  uint32_t begin;
  uint32_t end;
};
// The most a same-type query sweeps in one call.
constexpr uint32_t kMostSpans = 16;

// The searching entity while its query runs: its own fields held in locals
// (no neighbour's motion is the searcher's), its motion stored back once at
// the end.
struct Searcher {
  Entity* s;
  Vec4 p;
  float radius;
  float k;
  RandomMt19937* random;
  Vec4 velocity;
};

void nudge_apart(Searcher& q, Vec4* o_velocity) {
  Vec4 nudge;
  random_vector(&nudge, q.random, ec::kNudgeScale);
  add(&q.velocity, nudge);
  random_vector(&nudge, q.random, ec::kNudgeScale);
  add(o_velocity, nudge);
}

// meet for each record of [begin, end) of the copy, all of the searcher's
// type, in order, one neighbour at a time.
void sweep_plain(Searcher& q, GridCopy& c, uint32_t begin, uint32_t end) {
  for (uint32_t i = begin; i < end; ++i) {
    WorldObject* o = c.object[i];
    if (o == q.s) continue;
    Vec4 d{c.x[i] - q.p.x, c.y[i] - q.p.y, c.z[i] - q.p.z, c.w[i] - q.p.w};
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    const float reach = q.radius + c.radius[i];
    if (d2 >= reach * reach) continue;
    if (d2 < ec::kCoincidence) {
      nudge_apart(q, &c.velocity[i]);
      continue;
    }
    const float len = vec4_normalize(&d);
    const float share = ec::kPartnerShare * (q.k * (reach - len));
    const Vec4 pv{share * d.x, share * d.y, share * d.z, share * d.w};
    q.velocity.x -= pv.x;
    q.velocity.y -= pv.y;
    q.velocity.z -= pv.z;
    q.velocity.w -= pv.w;
    add(&c.velocity[i], pv);
  }
}

// The lanes within reach of a mask, in order: word j of entry m is the
// byte offset of the push (and of the motion) of the j-th set bit of m.
struct LaneLists {
  alignas(16) uint16_t lanes[256][8];
  uint8_t count[256];
  constexpr LaneLists() : lanes{}, count{} {
    for (uint32_t m = 0; m < 256; ++m) {
      uint32_t n = 0;
      for (uint32_t l = 0; l < 8; ++l)
        if (m >> l & 1) lanes[m][n++] = uint16_t(l * sizeof(Vec4));
      count[m] = uint8_t(n);
    }
  }
};
constexpr LaneLists kLaneLists{};

// The same offsets as bytes for the eight-lane steps of the widest sweep,
// which read them at random among the copy's columns: half the lines.
struct LaneBytes {
  alignas(8) uint8_t lanes[256][8];
  constexpr LaneBytes() : lanes{} {
    for (uint32_t m = 0; m < 256; ++m)
      for (uint32_t l = 0; l < 8; ++l) lanes[m][l] = uint8_t(kLaneLists.lanes[m][l]);
  }
};
constexpr LaneBytes kLaneBytes{};
static_assert(7 * sizeof(Vec4) <= 0xFF);

// A lane within reach whose squared distance is not below the coincidence
// bound (and not NaN) has a length above the normalising guard, so its unit
// vector is the scaled one.
static_assert(kNormalizeEpsilon * kNormalizeEpsilon < 0.5f * ec::kCoincidence);

#if defined(__SSE2__)
// The motion is stored back through a copy of its base the compiler cannot
// tell is the same, so that the load and the store each take the base and
// the hit as their address, with no add to make one address for both.
[[gnu::always_inline]] inline std::uintptr_t store_base(std::uintptr_t base) {
  asm("" : "+r"(base));
  return base;
}

// The pushes of a batch of records from `base`, applied in order: each
// hit is the byte offset of its record's motion from the batch's, and of
// its push from the first.
template <typename Hit>
[[gnu::always_inline]] inline __m128 apply(__m128 v, Vec4* motion, uint32_t base, const __m128* pushes, const Hit* hits,
                                           uint32_t n) {
  const auto batch = reinterpret_cast<std::uintptr_t>(motion + base);
  const auto batch_to = store_base(batch);
  const auto from = reinterpret_cast<std::uintptr_t>(pushes);
  // Four hits a turn: the loop's count and branch are much of a hit's work.
#pragma GCC unroll 4
  for (uint32_t j = 0; j < n; ++j) {
    const std::uintptr_t at = hits[j];
    const __m128 push = _mm_load_ps(reinterpret_cast<const float*>(from + at));
    const __m128 moved = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(batch + at)), push);
    _mm_storeu_ps(reinterpret_cast<float*>(batch_to + at), moved);
    v = _mm_sub_ps(v, push);
  }
  return v;
}

// The hits of a step at record `from` of its batch, written at `to`.
[[gnu::always_inline]] inline void lanes_list(uint16_t* to, int within, uint32_t from) {
  const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneLists.lanes[within]));
  const __m128i at = _mm_set1_epi16(int16_t(from * sizeof(Vec4)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_add_epi16(lanes, at));
}

// The same for a step of eight lanes, of a batch as long as a run.
[[gnu::target("avx2"), gnu::always_inline]] inline void lanes_list8(uint32_t* to, int within, uint32_t from) {
  const __m256i lanes = _mm256_cvtepu16_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(kLaneLists.lanes[within])));
  const __m256i at = _mm256_set1_epi32(int32_t(from * sizeof(Vec4)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_add_epi32(lanes, at));
}

// The lanes of a step that need care, one by one after the pushes so far:
// the searcher itself is passed over, coinciding neighbours are nudged, a
// NaN distance pushes by the unit vector the normalising leaves.
[[gnu::always_inline]] inline __m128 lanes_one_by_one(Searcher& q, __m128 v, WorldObject* const* objects, Vec4* motion, uint32_t i,
                                                      uint32_t lanes, int within, int coinciding, const float* share, const float* len, const float* dx,
                                                      const float* dy, const float* dz, const float* dw) {
  for (uint32_t l = 0; l < lanes; ++l) {
    WorldObject* o = objects[i + l];
    if (!(within >> l & 1) || o == q.s) continue;
    if (coinciding >> l & 1) {
      _mm_storeu_ps(&q.velocity.x, v);
      nudge_apart(q, &motion[i + l]);
      v = _mm_loadu_ps(&q.velocity.x);
      continue;
    }
    Vec4 d{dx[l], dy[l], dz[l], dw[l]};
    if (len[l] > kNormalizeEpsilon) {
      const float inv = 1.0f / len[l];
      d.x *= inv;
      d.y *= inv;
      d.z *= inv;
      d.w *= inv;
    }
    const __m128 push = _mm_mul_ps(_mm_set1_ps(share[l]), _mm_setr_ps(d.x, d.y, d.z, d.w));
    _mm_storeu_ps(&motion[i + l].x, _mm_add_ps(_mm_loadu_ps(&motion[i + l].x), push));
    v = _mm_sub_ps(v, push);
  }
  return v;
}

// The lane of the searcher's own record among the rare ones, when that is
// the only one: its bit, else 0.
[[gnu::always_inline]] inline int only_self(const Searcher& q, WorldObject* const* objects, uint32_t i, int rare) {
  if (rare & (rare - 1)) return 0;
  return objects[i + uint32_t(__builtin_ctz(uint32_t(rare)))] == q.s ? rare : 0;
}

// sweep_plain, four neighbours in each step of the arithmetic and the moves
// made one neighbour after the other.
void sweep4(Searcher& q, GridCopy& c, uint32_t begin, uint32_t end) {
  const __m128 px = _mm_set1_ps(q.p.x), py = _mm_set1_ps(q.p.y), pz = _mm_set1_ps(q.p.z), pw = _mm_set1_ps(q.p.w);
  const __m128 own_radius = _mm_set1_ps(q.radius), k = _mm_set1_ps(q.k);
  const __m128 partner_share = _mm_set1_ps(ec::kPartnerShare), one = _mm_set1_ps(1.0f);
  const __m128 coincidence = _mm_set1_ps(ec::kCoincidence);
  const float *xs = c.x, *ys = c.y, *zs = c.z, *ws = c.w, *radii = c.radius;
  WorldObject* const* objects = c.object.data();
  Vec4* motion = c.velocity.data();
  __m128 v = _mm_loadu_ps(&q.velocity.x);
  alignas(16) __m128 pushes[64];
  alignas(16) uint16_t hits[64 + 8];
  uint32_t n = 0, base = begin;
  for (uint32_t i = begin; i < end; i += 4) {
    if (i - base == 64) {
      v = apply(v, motion, base, pushes, hits, n);
      n = 0;
      base = i;
    }
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + i), px);
    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(ys + i), py);
    const __m128 dz = _mm_sub_ps(_mm_loadu_ps(zs + i), pz);
    const __m128 dw = _mm_sub_ps(_mm_loadu_ps(ws + i), pw);
    __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    d2 = _mm_add_ps(d2, _mm_mul_ps(dz, dz));
    d2 = _mm_add_ps(d2, _mm_mul_ps(dw, dw));
    const __m128 reach = _mm_add_ps(own_radius, _mm_loadu_ps(radii + i));
    // Within reach: not at or past it, as a NaN is not.
    int within = _mm_movemask_ps(_mm_cmpnge_ps(d2, _mm_mul_ps(reach, reach)));
    if (end - i < 4) within &= (1 << (end - i)) - 1;
    if (!within) continue;
    const __m128 len = _mm_sqrt_ps(d2);
    const __m128 share = _mm_mul_ps(partner_share, _mm_mul_ps(k, _mm_sub_ps(reach, len)));
    // Coinciding, or a NaN distance.
    const int rare = _mm_movemask_ps(_mm_cmpnge_ps(d2, coincidence)) & within;
    if (rare) {
      if (const int self = only_self(q, objects, i, rare)) {
        within &= ~self;
      } else {
        v = apply(v, motion, base, pushes, hits, n);
        n = 0;
        base = i + 4;
        alignas(16) float f[6][4];
        _mm_store_ps(f[0], share);
        _mm_store_ps(f[1], len);
        _mm_store_ps(f[2], dx);
        _mm_store_ps(f[3], dy);
        _mm_store_ps(f[4], dz);
        _mm_store_ps(f[5], dw);
        v = lanes_one_by_one(q, v, objects, motion, i, 4, within, _mm_movemask_ps(_mm_cmplt_ps(d2, coincidence)), f[0], f[1],
                             f[2], f[3], f[4], f[5]);
        continue;
      }
      if (!within) continue;
    }
    // vec4_normalize of each d, whose squared length is d2.
    const __m128 inv = _mm_div_ps(one, len);
    __m128 p0 = _mm_mul_ps(share, _mm_mul_ps(dx, inv)), p1 = _mm_mul_ps(share, _mm_mul_ps(dy, inv)),
           p2 = _mm_mul_ps(share, _mm_mul_ps(dz, inv)), p3 = _mm_mul_ps(share, _mm_mul_ps(dw, inv));
    _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
    __m128* at = pushes + (i - base);
    at[0] = p0;
    at[1] = p1;
    at[2] = p2;
    at[3] = p3;
    lanes_list(hits + n, within, i - base);
    n += kLaneLists.count[within];
  }
  v = apply(v, motion, base, pushes, hits, n);
  _mm_storeu_ps(&q.velocity.x, v);
}

// A searcher's values in all eight lanes.
struct Wide8 {
  __m256 px, py, pz, pw, own_radius, k, partner_share, one, coincidence;
};

[[gnu::target("avx2"), gnu::always_inline]] inline Wide8 wide8(const Searcher& q) {
  return {_mm256_set1_ps(q.p.x),          _mm256_set1_ps(q.p.y),           _mm256_set1_ps(q.p.z),
          _mm256_set1_ps(q.p.w),          _mm256_set1_ps(q.radius),        _mm256_set1_ps(q.k),
          _mm256_set1_ps(ec::kPartnerShare), _mm256_set1_ps(1.0f), _mm256_set1_ps(ec::kCoincidence)};
}

// Eight records from i: their offsets from the searcher, its square
// length, the reach, and which of them (below end) are within it.
struct Near8 {
  __m256 dx, dy, dz, dw, d2, reach;
  int within;
};

// The copy's columns a sweep reads, taken once: the pushes' stores could
// otherwise be the vectors' own pointers.
struct Columns {
  const float *xs, *ys, *zs, *ws, *radii;
};

inline Columns columns(const GridCopy& c) { return {c.x, c.y, c.z, c.w, c.radius}; }

// With kBack the offsets go the other way, from each record to the
// searcher, as pushes8 takes them: the searcher's place less the column's
// takes the column's load into the subtraction. Each is the negation of the
// forward one, bit for bit (a NaN aside, which takes the step to sweep8), so
// its squares are the same.
template <bool kBack = false>
[[gnu::target("avx2"), gnu::always_inline]] inline Near8 near8(const Wide8& w, const Columns& c, size_t i,
                                                               size_t end) {
  Near8 m;
  const __m256 xs = _mm256_loadu_ps(c.xs + i), ys = _mm256_loadu_ps(c.ys + i);
  const __m256 zs = _mm256_loadu_ps(c.zs + i), ws = _mm256_loadu_ps(c.ws + i);
  m.dx = kBack ? _mm256_sub_ps(w.px, xs) : _mm256_sub_ps(xs, w.px);
  m.dy = kBack ? _mm256_sub_ps(w.py, ys) : _mm256_sub_ps(ys, w.py);
  m.dz = kBack ? _mm256_sub_ps(w.pz, zs) : _mm256_sub_ps(zs, w.pz);
  m.dw = kBack ? _mm256_sub_ps(w.pw, ws) : _mm256_sub_ps(ws, w.pw);
  __m256 d2 = _mm256_add_ps(_mm256_mul_ps(m.dx, m.dx), _mm256_mul_ps(m.dy, m.dy));
  d2 = _mm256_add_ps(d2, _mm256_mul_ps(m.dz, m.dz));
  m.d2 = _mm256_add_ps(d2, _mm256_mul_ps(m.dw, m.dw));
  m.reach = _mm256_add_ps(w.own_radius, _mm256_loadu_ps(c.radii + i));
  m.within = _mm256_movemask_ps(_mm256_cmp_ps(m.d2, _mm256_mul_ps(m.reach, m.reach), _CMP_NGE_UQ));
  if (end - i < 8) m.within &= (1 << (end - i)) - 1;
  return m;
}

// The eight pushes, each at its lane's slot from `at`: each 128-bit half a
// lane's push (lanes 0 and 4, 1 and 5, 2 and 6, 3 and 7), paired up in
// order, two lanes to a store.
[[gnu::target("avx2"), gnu::always_inline]] inline void store_pushes8(__m128* at, const Wide8& w, __m256 share,
                                                                      __m256 len, const Near8& m) {
  const __m256 inv = _mm256_div_ps(w.one, len);
  const __m256 p0 = _mm256_mul_ps(share, _mm256_mul_ps(m.dx, inv)), p1 = _mm256_mul_ps(share, _mm256_mul_ps(m.dy, inv)),
               p2 = _mm256_mul_ps(share, _mm256_mul_ps(m.dz, inv)), p3 = _mm256_mul_ps(share, _mm256_mul_ps(m.dw, inv));
  const __m256 t0 = _mm256_unpacklo_ps(p0, p1), t1 = _mm256_unpackhi_ps(p0, p1);
  const __m256 t2 = _mm256_unpacklo_ps(p2, p3), t3 = _mm256_unpackhi_ps(p2, p3);
  const __m256 l04 = _mm256_shuffle_ps(t0, t2, 0x44), l15 = _mm256_shuffle_ps(t0, t2, 0xEE);
  const __m256 l26 = _mm256_shuffle_ps(t1, t3, 0x44), l37 = _mm256_shuffle_ps(t1, t3, 0xEE);
  auto* to = reinterpret_cast<float*>(at);
  _mm256_storeu_ps(to, _mm256_insertf128_ps(l04, _mm256_castps256_ps128(l15), 1));
  _mm256_storeu_ps(to + 8, _mm256_insertf128_ps(l26, _mm256_castps256_ps128(l37), 1));
  _mm256_storeu_ps(to + 16, _mm256_permute2f128_ps(l04, l15, 0x31));
  _mm256_storeu_ps(to + 24, _mm256_permute2f128_ps(l26, l37, 0x31));
}

// The same, eight neighbours in each step, for each span in turn: one call
// for all of a query's cells.
[[gnu::target("avx2")]] void sweep8(Searcher& q, GridCopy& c, const Span* spans, uint32_t span_count) {
  const Wide8 w = wide8(q);
  const Columns columns_read = columns(c);
  const __m256 coincidence = w.coincidence;
  WorldObject* const* objects = c.object.data();
  Vec4* motion = c.velocity.data();
  __m128 v = _mm_loadu_ps(&q.velocity.x);
  // Each span one batch, unless a step needs care.
  auto* pushes = reinterpret_cast<__m128*>(c.pushes.data());
  uint32_t* hits = c.hits.data();
  for (const Span *span = spans, *spans_end = spans + span_count; span != spans_end; ++span) {
    const uint32_t begin = span->begin, end = span->end;
    uint32_t n = 0;
    const uint32_t base = begin;
    for (uint32_t i = begin; i < end; i += 8) {
      const Near8 m = near8(w, columns_read, i, end);
      int within = m.within;
      if (!within) continue;
      const __m256 dx = m.dx, dy = m.dy, dz = m.dz, dw = m.dw, d2 = m.d2;
      const __m256 len = _mm256_sqrt_ps(d2);
      const __m256 share = _mm256_mul_ps(w.partner_share, _mm256_mul_ps(w.k, _mm256_sub_ps(m.reach, len)));
      const int rare = _mm256_movemask_ps(_mm256_cmp_ps(d2, coincidence, _CMP_NGE_UQ)) & within;
      if (rare) {
        if (const int self = only_self(q, objects, i, rare)) {
          within &= ~self;
        } else {
          v = apply(v, motion, base, pushes, hits, n);
          n = 0;
          alignas(32) float f[6][8];
          _mm256_store_ps(f[0], share);
          _mm256_store_ps(f[1], len);
          _mm256_store_ps(f[2], dx);
          _mm256_store_ps(f[3], dy);
          _mm256_store_ps(f[4], dz);
          _mm256_store_ps(f[5], dw);
          v = lanes_one_by_one(q, v, objects, motion, i, 8, within,
                               _mm256_movemask_ps(_mm256_cmp_ps(d2, coincidence, _CMP_LT_OQ)), f[0], f[1], f[2], f[3],
                               f[4], f[5]);
          continue;
        }
        if (!within) continue;
      }
      store_pushes8(pushes + (i - base), w, share, len, m);
      lanes_list8(hits + n, within, i - base);
      n += kLaneLists.count[within];
    }
    v = apply(v, motion, base, pushes, hits, n);
  }
  _mm_storeu_ps(&q.velocity.x, v);
}

// A step's pushes, and the hits of the lanes in `within`.
[[gnu::target("avx2"), gnu::always_inline]] inline void keep_step8(__m128* pushes, uint32_t*& hit, const Wide8& w,
                                                                   __m256 share, __m256 len, const Near8& m,
                                                                   int within, __m256i at) {
  store_pushes8(pushes, w, share, len, m);
  const auto* lane_bytes = reinterpret_cast<const __m128i*>(kLaneBytes.lanes[uint32_t(within)]);
  const __m256i lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(lane_bytes));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(hit), _mm256_add_epi32(lanes, at));
  hit += __builtin_popcount(uint32_t(within));
}

// One step of pushes8 from record i: its pushes, and its hits (at holds the
// byte offset of record i in every lane) from `hit` on, which it moves past
// them; false when it needs care. A strength of exactly 1 leaves its
// product the same bits, so that multiply is left out. The step with no
// lane that needs care keeps its mask as it came, in line: with one copy of
// the keeping for both ways, the mask was copied for every step and the
// usual step jumped out of the loop's line and back.
template <bool kUnit>
[[gnu::target("avx2"), gnu::always_inline]] inline bool step8(const Searcher& q, const Wide8& w,
                                                              WorldObject* const* objects, __m128* pushes,
                                                              uint32_t*& hit, size_t i, const Near8& m, __m256i at) {
  const __m256 d2 = m.d2;
  const __m256 len = _mm256_sqrt_ps(d2);
  // The overlap negated, as near8<true>'s offsets are: their product is the
  // push itself.
  const __m256 overlap = _mm256_sub_ps(len, m.reach);
  const __m256 share = _mm256_mul_ps(w.partner_share, kUnit ? overlap : _mm256_mul_ps(w.k, overlap));
  const int rare = _mm256_movemask_ps(_mm256_cmp_ps(d2, w.coincidence, _CMP_NGE_UQ)) & m.within;
  if (!rare) [[likely]] {
    keep_step8(pushes + i, hit, w, share, len, m, m.within, at);
    return true;
  }
  const int self = only_self(q, objects, uint32_t(i), rare);
  if (!self) return false;
  const int within = m.within & ~self;
  if (!within) return true;
  keep_step8(pushes + i, hit, w, share, len, m, within, at);
  return true;
}

// sweep8's arithmetic alone, moving nothing: each push within reach kept at
// its record's place in `pushes`, the hits (their byte offsets, in order) in
// `hits`, their count returned; kNeedsCare when a step needs care (a
// neighbour coinciding, or a NaN distance), which leaves the query to sweep8.
constexpr uint32_t kNeedsCare = ~0u;
template <bool kUnit>
[[gnu::target("avx2")]] uint32_t pushes8(const Searcher& q, const GridCopy& c, const Span* spans, uint32_t span_count,
                                         __m128* pushes, uint32_t* hits) {
  Wide8 w = wide8(q);
  // Held in a register for the divides: as a known constant it was loaded
  // again for every step with hits.
  asm("" : "+x"(w.one));
  const Columns columns_read = columns(c);
  WorldObject* const* objects = c.object.data();
  // Where the next hit goes: a pointer rather than a count beside the hits'
  // start, which would take a register the steps are short of.
  uint32_t* hit = hits;
  // The byte offset of each step's first record in all lanes, carried from
  // step to step rather than built again for every step with hits.
  const __m256i step_bytes = _mm256_set1_epi32(int32_t(8 * sizeof(Vec4)));
  for (const Span *span = spans, *spans_end = spans + span_count; span != spans_end; ++span) {
    const uint32_t begin = span->begin, end = span->end;
    if (begin >= end) continue;
    // Whole steps need no mask of the span's end; the last, partial or
    // whole, takes it.
    const size_t last = begin + ((end - begin - 1) & ~7u);
    __m256i at = _mm256_set1_epi32(int32_t(begin * sizeof(Vec4)));
    // As wide as an address, so that it indexes the columns as it is.
    size_t i = begin;
    for (; i < last; i += 8) {
      const Near8 m = near8<true>(w, columns_read, i, i + 8);
      if (m.within && !step8<kUnit>(q, w, objects, pushes, hit, i, m, at)) return kNeedsCare;
      at = _mm256_add_epi32(at, step_bytes);
    }
    const Near8 m = near8<true>(w, columns_read, i, end);
    if (m.within && !step8<kUnit>(q, w, objects, pushes, hit, i, m, at)) return kNeedsCare;
  }
  return uint32_t(hit - hits);
}

// GCC 12's 512-bit intrinsics pass an undefined vector as their unused
// merge source, which its uninitialised-use check takes for a real read.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// pushes8 sixteen records a step: the same pushes at the same places, the
// same hits in the same order, each lane's arithmetic the same operations.
[[gnu::target("avx512f")]] uint32_t pushes16(const Searcher& q, const GridCopy& c, const Span* spans,
                                             uint32_t span_count, __m128* pushes, uint32_t* hits) {
  const __m512 px = _mm512_set1_ps(q.p.x), py = _mm512_set1_ps(q.p.y), pz = _mm512_set1_ps(q.p.z),
               pw = _mm512_set1_ps(q.p.w);
  const __m512 own_radius = _mm512_set1_ps(q.radius), k = _mm512_set1_ps(q.k);
  const __m512 partner_share = _mm512_set1_ps(ec::kPartnerShare), one = _mm512_set1_ps(1.0f);
  const __m512 coincidence = _mm512_set1_ps(ec::kCoincidence);
  // Each lane's byte offset from the step's first record.
  const __m512i lane_at = _mm512_setr_epi32(0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240);
  const Columns col = columns(c);
  WorldObject* const* objects = c.object.data();
  uint32_t n = 0;
  for (const Span *span = spans, *spans_end = spans + span_count; span != spans_end; ++span) {
    const uint32_t begin = span->begin, end = span->end;
    for (uint32_t i = begin; i < end; i += 16) {
      const __m512 dx = _mm512_sub_ps(_mm512_loadu_ps(col.xs + i), px);
      const __m512 dy = _mm512_sub_ps(_mm512_loadu_ps(col.ys + i), py);
      const __m512 dz = _mm512_sub_ps(_mm512_loadu_ps(col.zs + i), pz);
      const __m512 dw = _mm512_sub_ps(_mm512_loadu_ps(col.ws + i), pw);
      __m512 d2 = _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy));
      d2 = _mm512_add_ps(d2, _mm512_mul_ps(dz, dz));
      d2 = _mm512_add_ps(d2, _mm512_mul_ps(dw, dw));
      const __m512 reach = _mm512_add_ps(own_radius, _mm512_loadu_ps(col.radii + i));
      int within = _mm512_cmp_ps_mask(d2, _mm512_mul_ps(reach, reach), _CMP_NGE_UQ);
      if (end - i < 16) within &= (1 << (end - i)) - 1;
      if (!within) continue;
      const int rare = _mm512_cmp_ps_mask(d2, coincidence, _CMP_NGE_UQ) & within;
      if (rare) {
        const int self = only_self(q, objects, i, rare);
        if (!self) return kNeedsCare;
        within &= ~self;
        if (!within) continue;
      }
      const __m512 len = _mm512_sqrt_ps(d2);
      const __m512 share = _mm512_mul_ps(partner_share, _mm512_mul_ps(k, _mm512_sub_ps(reach, len)));
      const __m512 inv = _mm512_div_ps(one, len);
      const __m512 p0 = _mm512_mul_ps(share, _mm512_mul_ps(dx, inv)), p1 = _mm512_mul_ps(share, _mm512_mul_ps(dy, inv)),
                   p2 = _mm512_mul_ps(share, _mm512_mul_ps(dz, inv)), p3 = _mm512_mul_ps(share, _mm512_mul_ps(dw, inv));
      // Each 128-bit block a lane's push (lanes 0, 4, 8 and 12 in l0), then
      // the blocks gathered four lanes in a row.
      const __m512 t0 = _mm512_unpacklo_ps(p0, p1), t1 = _mm512_unpackhi_ps(p0, p1);
      const __m512 t2 = _mm512_unpacklo_ps(p2, p3), t3 = _mm512_unpackhi_ps(p2, p3);
      const __m512 l0 = _mm512_shuffle_ps(t0, t2, 0x44), l1 = _mm512_shuffle_ps(t0, t2, 0xEE);
      const __m512 l2 = _mm512_shuffle_ps(t1, t3, 0x44), l3 = _mm512_shuffle_ps(t1, t3, 0xEE);
      const __m512 h01 = _mm512_shuffle_f32x4(l0, l1, 0x44), h23 = _mm512_shuffle_f32x4(l2, l3, 0x44);
      const __m512 g01 = _mm512_shuffle_f32x4(l0, l1, 0xEE), g23 = _mm512_shuffle_f32x4(l2, l3, 0xEE);
      auto* at = reinterpret_cast<float*>(pushes + i);
      _mm512_storeu_ps(at, _mm512_shuffle_f32x4(h01, h23, 0x88));
      _mm512_storeu_ps(at + 16, _mm512_shuffle_f32x4(h01, h23, 0xDD));
      _mm512_storeu_ps(at + 32, _mm512_shuffle_f32x4(g01, g23, 0x88));
      _mm512_storeu_ps(at + 48, _mm512_shuffle_f32x4(g01, g23, 0xDD));
      const __m512i offsets = _mm512_add_epi32(lane_at, _mm512_set1_epi32(int32_t(i * sizeof(Vec4))));
      _mm512_storeu_si512(hits + n, _mm512_maskz_compress_epi32(__mmask16(within), offsets));
      n += uint32_t(__builtin_popcount(uint32_t(within)));
    }
  }
  return n;
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Two queries' pushes applied side by side, each in its own order: neither
// moves what the other moves, and the two searchers' sums, each a chain of
// dependent adds, run together.
[[gnu::target("avx2")]] void apply_two(Vec4* own_a, const __m128* pa, const uint32_t* ha, uint32_t na, Vec4* own_b,
                                       const __m128* pb, const uint32_t* hb, uint32_t nb, Vec4* motion) {
  // Held in registers: stored back through the motions, the sums would wait
  // on every store.
  __m128 va = _mm_loadu_ps(&own_a->x), vb = _mm_loadu_ps(&own_b->x);
  const auto to = reinterpret_cast<std::uintptr_t>(motion);
  const auto to_store = store_base(to);
  const auto from_a = reinterpret_cast<std::uintptr_t>(pa), from_b = reinterpret_cast<std::uintptr_t>(pb);
  const uint32_t both = std::min(na, nb);
  // Four hits of each a turn, as in apply.
#pragma GCC unroll 4
  for (uint32_t j = 0; j < both; ++j) {
    const std::uintptr_t a = ha[j], b = hb[j];
    const __m128 push_a = _mm_load_ps(reinterpret_cast<const float*>(from_a + a));
    const __m128 push_b = _mm_load_ps(reinterpret_cast<const float*>(from_b + b));
    const __m128 moved_a = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(to + a)), push_a);
    _mm_storeu_ps(reinterpret_cast<float*>(to_store + a), moved_a);
    const __m128 moved_b = _mm_add_ps(_mm_loadu_ps(reinterpret_cast<const float*>(to + b)), push_b);
    _mm_storeu_ps(reinterpret_cast<float*>(to_store + b), moved_b);
    va = _mm_sub_ps(va, push_a);
    vb = _mm_sub_ps(vb, push_b);
  }
  va = apply(va, motion, 0, pa, ha + both, na - both);
  vb = apply(vb, motion, 0, pb, hb + both, nb - both);
  _mm_storeu_ps(&own_a->x, va);
  _mm_storeu_ps(&own_b->x, vb);
}

// Read once: each sweep only loads it.
const bool g_has_avx2 = cpu_has_avx2();
const bool g_has_avx512 = cpu_has_avx512();

[[gnu::always_inline]] inline void sweep(Searcher& q, GridCopy& c, const Span* spans, uint32_t count) {
  switch (g_lanes_limit) {
    case SweepLanes::One:
      for (uint32_t j = 0; j < count; ++j) sweep_plain(q, c, spans[j].begin, spans[j].end);
      return;
    case SweepLanes::Four:
      break;
    case SweepLanes::Widest:
    case SweepLanes::Eight:
      if (g_has_avx2) return sweep8(q, c, spans, count);
      break;
  }
  for (uint32_t j = 0; j < count; ++j) sweep4(q, c, spans[j].begin, spans[j].end);
}

// A same-type query whose pushes wait to be applied beside the next one's.
// Until then its searcher's motion is as it was: nothing else reads or
// moves it before the held query is settled.
struct Held {
  bool active = false;
  Vec4* own = nullptr;
  // The record of that motion, or kNoRecord.
  uint32_t record = kNoRecord;
  uint32_t hits = 0;
  uint32_t span_count = 0;
  // Its spans: one of two rooms, the next query gathering its own in the
  // other, so that holding one copies none.
  Span* spans = nullptr;
};
Span g_span_rooms[2][kMostSpans];
Held g_held{.spans = g_span_rooms[1]};
Span* g_free_spans = g_span_rooms[0];

// Where a same-type query gathers its spans: the room the held one's are
// not in.
Span* span_room() { return g_free_spans; }

// Only the eight- and sixteen-lane sweeps hold a query, so its pushes are
// applied with the wider encoding, which adds the motions straight from
// memory.
[[gnu::target("avx2")]] void apply_held(GridCopy& c) {
  g_held.active = false;
  const __m128 v = apply(_mm_loadu_ps(&g_held.own->x), c.velocity.data(), 0,
                         reinterpret_cast<const __m128*>(c.held_pushes.data()), c.held_hits.data(), g_held.hits);
  _mm_storeu_ps(&g_held.own->x, v);
}

void settle_held(GridCopy& c) {
  if (g_held.active) apply_held(c);
}

bool inside(const Span* spans, uint32_t n, uint32_t record) {
  for (uint32_t j = 0; j < n; ++j)
    if (record >= spans[j].begin && record < spans[j].end) return true;
  return false;
}

// Whether two queries move nothing in common, whichever runs first: their
// spans apart (another type's runs always are), neither searcher's record
// in the other's spans. b's pushes are worked out where a's wait, and the
// last step of each of its spans stores up to kSpareLanes lanes past the
// span's end: those must miss a's spans too.
bool apart(const Span* a, uint32_t na, uint32_t own_a, const Span* b, uint32_t nb, uint32_t own_b) {
  for (uint32_t i = 0; i < na; ++i)
    for (uint32_t j = 0; j < nb; ++j)
      if (a[i].begin < b[j].end + kSpareLanes && b[j].begin < a[i].end) return false;
  return !inside(a, na, own_b) && !inside(b, nb, own_a);
}

// The widest sweep of a same-type query over the spans, moving `own` (the
// motion of record `record`, or of no record): held, or applied beside the
// held one when the two are apart. False, with nothing held, when it is
// left to sweep. The spans are those gathered in span_room(), which a held
// query keeps.
bool sweep_held(const Searcher& q, GridCopy& c, Vec4* own, uint32_t record, Span* spans, uint32_t n) {
  if ((g_lanes_limit != SweepLanes::Widest && g_lanes_limit != SweepLanes::Eight) || !g_has_avx2) {
    settle_held(c);
    return false;
  }
  const bool sixteen = g_lanes_limit == SweepLanes::Widest && g_has_avx512;
  const auto pushes = [&](__m128* to, uint32_t* hits) {
    if (sixteen) return pushes16(q, c, spans, n, to, hits);
    return q.k == 1.0f ? pushes8<true>(q, c, spans, n, to, hits) : pushes8<false>(q, c, spans, n, to, hits);
  };
  auto* held = reinterpret_cast<__m128*>(c.held_pushes.data());
  if (g_held.active && g_held.own != own &&
      apart(g_held.spans, g_held.span_count, g_held.record, spans, n, record)) {
    const uint32_t hits = pushes(held, c.next_hits.data());
    if (hits == kNeedsCare) {
      settle_held(c);
      return false;
    }
    apply_two(g_held.own, held, c.held_hits.data(), g_held.hits, own, held, c.next_hits.data(), hits,
              c.velocity.data());
    g_held.active = false;
    return true;
  }
  settle_held(c);
  const uint32_t hits = pushes(held, c.held_hits.data());
  if (hits == kNeedsCare) return false;
  g_held.active = true;
  g_held.own = own;
  g_held.record = record;
  g_held.hits = hits;
  g_held.span_count = n;
  g_free_spans = g_held.spans;
  g_held.spans = spans;
  return true;
}
#else
void sweep(Searcher& q, GridCopy& c, const Span* spans, uint32_t count) {
  for (uint32_t j = 0; j < count; ++j) sweep_plain(q, c, spans[j].begin, spans[j].end);
}
void settle_held(GridCopy&) {}
bool sweep_held(const Searcher&, GridCopy&, Vec4*, uint32_t, Span*, uint32_t) { return false; }
Span* span_room() {
  static Span room[kMostSpans];
  return room;
}
#endif

[[gnu::always_inline]] inline void sweep(Searcher& q, GridCopy& c, uint32_t begin, uint32_t end) {
  const Span span{begin, end};
  sweep(q, c, &span, 1);
}

// The records of [begin, end) that the query meets whatever their type: the
// fixed ones for the solid query, the other object for the linked one. At
// most kMostOthers are kept, in list order; the count is of them all.
constexpr uint32_t kMostOthers = 16;
uint32_t others_in(const GridCopy& c, Query query, const WorldObject* other, uint32_t begin, uint32_t end,
                   uint32_t* found) {
  uint32_t n = 0;
  if (query == Query::Solid) {
    const uint8_t *fixed = c.participant.data(), *at = fixed + begin, *stop = fixed + end;
    while ((at = static_cast<const uint8_t*>(std::memchr(at, int(kObjectParticipant), size_t(stop - at))))) {
      if (n < kMostOthers) found[n] = uint32_t(at - fixed);
      ++n;
      ++at;
    }
  } else if (query == Query::Linked) {
    WorldObject* const* objects = c.object.data();
    WorldObject* const* at = std::find(objects + begin, objects + end, other);
    if (at != objects + end) found[n++] = uint32_t(at - objects);
  }
  // Few: by insertion, on their places in the list.
  const uint32_t* list_at = c.list_at.data();
  for (uint32_t i = 1; i < std::min(n, kMostOthers); ++i)
    for (uint32_t j = i; j > 0 && list_at[found[j - 1]] > list_at[found[j]]; --j) std::swap(found[j - 1], found[j]);
  return n;
}

// meet for record i of the copy.
void meet_record(Entity* s, Vec4* s_velocity, float k, Query query, const WorldObject* other, RandomMt19937* random,
                 GridCopy& c, uint32_t i) {
  const Vec4 at{c.x[i], c.y[i], c.z[i], c.w[i]};
  meet(s, s_velocity, k, query, other, random, c.object[i], &c.velocity[i], c.type[i], c.participant[i] != 0, at,
       c.radius[i]);
}

// The records' types, and the members' records both ways, for the queries
// that also meet other types.
void others_make_ready(GridCopy& c) {
  if (c.others_ready) return;
  c.others_ready = true;
  int32_t* types = c.type.data();
  for (const TypeRun& t : c.runs) std::fill(types + t.begin, types + t.end, t.type_number);
  uint32_t *listed = c.listed.data(), *list_at = c.list_at.data();
  const uint32_t *entry_record = c.entry_record.data(), *owner_entry = c.owner_entry.data();
  for (uint32_t k = 0; k < c.occupied_count; ++k) {
    const uint32_t cell = c.occupied[k];
    const uint32_t o_begin = c.owners_begin[cell], o_end = c.owners_begin[cell + 1], e_begin = c.entry_begin[cell];
    if (c.entry_begin[cell + 1] - e_begin == o_end - o_begin) {
      // A cell that kept all its entries: each member's is at its place.
      uint32_t j = o_begin;
      for (const uint32_t *entry = entry_record + e_begin, *entry_end = entry + (o_end - o_begin); entry != entry_end;
           ++entry, ++j) {
        const uint32_t record = *entry;
        listed[j] = record;
        list_at[record] = j;
      }
      continue;
    }
    for (uint32_t j = o_begin; j < o_end; ++j) {
      const uint32_t record = entry_record[owner_entry[j]];
      listed[j] = record;
      list_at[record] = j;
    }
  }
}

// One for each kind of query: the same-type one, which nearly every query
// is, without the others' paths. Out of line: inlined in its caller, it
// made every query's entry dearer.
template <Query query>
[[gnu::noinline]] void run(Entity* s, uint32_t* state, float r, float k, const WorldObject* other) {
  *state = 0;
  if (!entity_grid) return;
  const Vec4& p = s->position;
  const auto [c0, c1, r0, r1] = grid_square(p, r);
  RandomMt19937* random = g_copy.active ? g_copy.random : &entity_worker_random();
  const uint32_t record = record_of(g_copy, s);
  Vec4* own = record != kNoRecord ? &g_copy.velocity[record] : &s->velocity;
  if (g_copy.active) {
    GridCopy& c = g_copy;
    const int32_t type_number = s->type_number;
    // Its motion is read once a held query is settled.
    Searcher searcher{s, p, s->radius, k, random, Vec4{}};
    const uint32_t* listed = c.listed.data();
    if (query == Query::Same) {
      // Only its own type's records can move it: its runs in the cells, in
      // the cells' order, swept in one call.
      Span* const spans = span_room();
      uint32_t n = 0;
      bool spilled = false;
      entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
        const TypeRun* t = run_in_cell(c, size_t(row * ec::kGridSide + column), type_number);
        if (!t) return;
        if (n == kMostSpans) {
          if (!spilled) {
            settle_held(c);
            searcher.velocity = *own;
            spilled = true;
          }
          sweep(searcher, c, spans, n);
          n = 0;
        }
        spans[n++] = Span{t->begin, t->end};
      });
      if (!spilled) {
        // No run of its type in its square: nothing moves it.
        if (!n) return;
        if (sweep_held(searcher, c, own, record, spans, n)) return;
        searcher.velocity = *own;
      }
      if (n) sweep(searcher, c, spans, n);
      *own = searcher.velocity;
      return;
    }
    settle_held(c);
    searcher.velocity = *own;
    others_make_ready(c);
    entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
      const auto cell = size_t(row * ec::kGridSide + column);
      // The fixed or linked records can move it too, each met in its place
      // in the list between stretches of its type's run.
      const TypeRun* t = run_in_cell(c, cell, type_number);
      // The records are numbered cell by cell, as the members are.
      const uint32_t begin = c.owners_begin[cell], end = c.owners_begin[cell + 1];
      uint32_t others[kMostOthers];
      const uint32_t n = others_in(c, query, other, begin, end, others);
      if (n > kMostOthers) {
        for (const uint32_t *m = listed + begin, *m_end = listed + end; m != m_end; ++m)
          meet_record(s, &searcher.velocity, k, query, other, random, c, *m);
        return;
      }
      uint32_t from = t ? t->begin : 0;
      const uint32_t run_end = t ? t->end : 0;
      const uint32_t* list_at = c.list_at.data();
      for (uint32_t j = 0; j < n; ++j) {
        const uint32_t o = others[j];
        uint32_t upto = from;
        while (upto < run_end && list_at[upto] < list_at[o]) ++upto;
        if (upto > from) sweep(searcher, c, from, upto);
        meet_record(s, &searcher.velocity, k, query, other, random, c, o);
        // One of the run itself has been met.
        from = upto < run_end && upto == o ? upto + 1 : upto;
      }
      if (from < run_end) sweep(searcher, c, from, run_end);
    });
    *own = searcher.velocity;
    return;
  }
  entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
    const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o) continue;
      meet(s, own, k, query, other, random, o, &o->velocity, o->type_number, (o->flags & kObjectParticipant) != 0,
           o->position, o->radius);
    }
  });
}

// Entries [from, to) of two per-cell tables set to a value each: most of a
// frame's cells are empty, so the stretches between occupied ones can be
// long.
[[gnu::always_inline]] inline void fill_cells(uint32_t from, uint32_t to, uint32_t* a, uint32_t value_a, uint32_t* b,
                                              uint32_t value_b) {
  // Most often only the occupied cell itself, in a crowded field.
  if (to - from == 1) {
    a[from] = value_a;
    b[from] = value_b;
    return;
  }
  uint32_t i = from;
#if defined(__SSE2__)
  if (to - i >= 4) {
    const __m128i va = _mm_set1_epi32(int32_t(value_a)), vb = _mm_set1_epi32(int32_t(value_b));
    for (; i + 4 <= to; i += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(a + i), va);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), vb);
    }
  }
#endif
  for (; i < to; ++i) {
    a[i] = value_a;
    b[i] = value_b;
  }
}

// The motions of records [0, count) that differ from their objects',
// stored to them in order.
void motions_store_plain(const Vec4* motion, WorldObject* const* objects, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (std::memcmp(&objects[i]->velocity, &motion[i], sizeof(Vec4)) != 0) objects[i]->velocity = motion[i];
}

#if defined(__SSE2__)
// The same, two records a compare: both objects' motions are read before
// either is stored, which is the same as one after the other because an
// object stands in one cell's list once.
[[gnu::target("avx2")]] void motions_store_wide(const Vec4* motion, WorldObject* const* objects, uint32_t count) {
  for (const Vec4* const pairs_end = motion + (count & ~1u); motion != pairs_end; motion += 2, objects += 2) {
    WorldObject *a = objects[0], *b = objects[1];
    const __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(motion));
    const __m256i held = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&a->velocity))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b->velocity)), 1);
    // A bit for each word that differs: four for each record.
    const uint32_t moved = ~uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(now, held))));
    if (moved & 0x0F) a->velocity = motion[0];
    if (moved & 0xF0) b->velocity = motion[1];
  }
  motions_store_plain(motion, objects, count & 1u);
}
#endif

void motions_store(const Vec4* motion, WorldObject* const* objects, uint32_t count) {
#if defined(__SSE2__)
  if (g_has_avx2) return motions_store_wide(motion, objects, count);
#endif
  motions_store_plain(motion, objects, count);
}

}  // namespace

void entity_grid_copy_take() {
  GridCopy& copy = g_copy;
  settle_held(copy);
  copy.count = 0;
  copy.runs.clear();
  // Only the cells the last take filled lead to rows: the others, which no
  // query finds a run in, keep row 0 and are not written.
  for (uint32_t k = 0; k < copy.occupied_count; ++k) copy.place_row[copy.occupied[k]] = 0;
  // Row 0, of the empty cells, is never written; the others' entries of an
  // earlier take are told by their take. Wrapped round, they are cleared.
  if (copy.places.size() < kPlaceColumns) copy.places.resize(kPlaceColumns);
  if (++copy.take == 0) {
    std::fill(copy.places.begin(), copy.places.end(), RunPlace{0, 0});
    copy.take = 1;
  }
  copy.active = entity_grid != nullptr;
  copy.random = &entity_worker_random();
  copy.others_ready = false;
  // Every cell's members from its array, which keeps the list's order:
  // read side by side, the owners' fields asked for some members ahead.
  // The buffers below only grow; each is written through its data.
  uint32_t live = 0, widest = 0, entries = 0;
  // Only the cells whose arrays hold entries, in order, taken from their
  // bits rather than from every cell's list.
  uint32_t* occupied = copy.occupied.data();
  uint32_t occupied_count = 0;
  const uint64_t* gone_cells = entity_grid ? entity_grid_gone_cells() : nullptr;
  if (entity_grid) {
    const uint64_t* held = entity_grid_member_cells();
    for (uint32_t word = 0; word < uint32_t(ec::kGridCells) / 64; ++word)
      for (uint64_t bits = held[word]; bits; bits &= bits - 1)
        occupied[occupied_count++] = word * 64 + uint32_t(__builtin_ctzll(bits));
  }
  copy.occupied_count = occupied_count;
  {
    // The arrays themselves asked for some cells ahead.
    constexpr uint32_t kCellsAhead = 4;
    GridCellMembers ahead[kCellsAhead];
    for (uint32_t k = 0; k < std::min(kCellsAhead, occupied_count); ++k) {
      ahead[k] = entity_grid_cell_members(int32_t(occupied[k]));
      __builtin_prefetch(ahead[k].begin);
    }
    uint32_t unset = 0;
    for (uint32_t k = 0; k < occupied_count; ++k) {
      const uint32_t cell = occupied[k];
      fill_cells(unset, cell + 1, copy.owners_begin.data(), live, copy.entry_begin.data(), entries);
      unset = cell + 1;
      GridCellMembers& next = ahead[k % kCellsAhead];
      const GridCellMembers m = next;
      if (k + kCellsAhead < occupied_count) {
        next = entity_grid_cell_members(int32_t(occupied[k + kCellsAhead]));
        __builtin_prefetch(next.begin);
      }
      const auto size = size_t(m.end - m.begin);
      if (!size) continue;
      if (copy.owners.size() < live + size) {
        const size_t grown = std::max(live + size, copy.owners.size() * 2);
        copy.owners.resize(grown);
        copy.owner_entry.resize(grown);
      }
      if (copy.entry_record.size() < entries + size)
        copy.entry_record.resize(std::max(entries + size, copy.entry_record.size() * 2));
      GridMember* to = copy.owners.data() + live;
      uint32_t* to_entry = copy.owner_entry.data() + live;
      // A live entry's record is set with its record, a gone one's here.
      uint32_t* to_record = copy.entry_record.data() + entries;
      // Most arrays have no departed entry (the step closes them up): those
      // are taken whole, each place its entry's, which needs no numbering.
      uint32_t kept = 0;
      if (!(gone_cells[cell >> 6] >> (cell & 63) & 1)) {
        std::memcpy(to, m.begin, size * sizeof(GridMember));
        kept = uint32_t(size);
      } else {
        for (uint32_t j = 0; j < uint32_t(size); ++j) {
          const GridMember& e = m.begin[j];
          to[kept] = e;
          to_entry[kept] = entries + j;
          to_record[j] = kNoRecord;
          kept += e.owner != nullptr;
        }
      }
      entries += uint32_t(size);
      live += kept;
      widest = std::max(widest, kept);
    }
    fill_cells(unset, uint32_t(ec::kGridCells), copy.owners_begin.data(), live, copy.entry_begin.data(), entries);
  }
  copy.owners_begin[ec::kGridCells] = live;
  copy.entry_begin[ec::kGridCells] = entries;
  copy.make_room(live);
  if (copy.listed.size() < live) copy.listed.resize(live);
  if (copy.slot.size() < widest) {
    copy.slot.resize(widest);
    copy.types.resize(widest);
    copy.type_next.resize(widest);
  }
  if (copy.hits.size() < widest + 8) {
    copy.pushes.resize(widest + 8);
    copy.hits.resize(widest + 8);
  }
  constexpr uint32_t kAhead = 8;
  // The last member again past the others, so that the read-ahead needs no
  // test of the end.
  if (copy.owners.size() < live + kAhead) {
    copy.owners.resize(live + kAhead);
    copy.owner_entry.resize(live + kAhead);
  }
  if (live)
    std::fill_n(copy.owners.data() + live, kAhead, copy.owners[live - 1]);
  const GridMember* owners = copy.owners.data();
  for (uint32_t i = 0; i < std::min(kAhead, live); ++i) prefetch_fields(owners[i]);
  float* xs = copy.x;
  const size_t stride = copy.stride;
  WorldObject** objects = copy.object.data();
  uint8_t* participants = copy.participant.data();
  Vec4* motion = copy.velocity.data();
  uint32_t* entry_record = copy.entry_record.data();
  const uint32_t* owner_entry = copy.owner_entry.data();
  uint32_t* slots = copy.slot.data();
  uint32_t count = 0;
  // The types met in the cell so far, each one's count, then its next
  // record.
  int32_t* type_list = copy.types.data();
  uint32_t* type_next = copy.type_next.data();
  uint32_t type_count = 0;
  GridCopy::TypeSlot* type_slot = copy.type_slot.data();
  // Row k + 1 for the k-th occupied cell.
  if (copy.places.size() < size_t(occupied_count + 1) * kPlaceColumns)
    copy.places.resize(size_t(occupied_count + 1) * kPlaceColumns * 2);
  RunPlace* rows = copy.places.data();
  const uint32_t take = copy.take;
  // Each cell's records grouped by type, in the order the types are first
  // met, each type's in list order.
  for (uint32_t k = 0; k < occupied_count; ++k) {
    const uint32_t cell = occupied[k];
    const uint32_t o_begin = copy.owners_begin[cell], o_end = copy.owners_begin[cell + 1];
    if (o_begin == o_end) continue;
    uint32_t* slot_to = slots;
    for (const GridMember *m = owners + o_begin, *m_end = owners + o_end; m != m_end; ++m, ++slot_to) {
      prefetch_fields(m[kAhead]);
      const int32_t type_number = m->owner->type_number;
      // The slot of a type met before in this cell: most often the one its
      // low bits name; a search when that one holds another type. A low
      // byte not yet met in the cell is a new type's.
      const uint8_t low = uint8_t(type_number);
      GridCopy::TypeSlot& seen = type_slot[low];
      uint32_t t = seen.slot;
      if (seen.type != type_number) {
        t = type_count;
        if (uint8_t(seen.type) == low) {
          t = 0;
          while (t < type_count && type_list[t] != type_number) ++t;
        }
        if (t == type_count) {
          type_list[t] = type_number;
          type_next[t] = 0;
          ++type_count;
        }
        seen = GridCopy::TypeSlot{type_number, t};
      }
      *slot_to = t;
      ++type_next[t];
    }
    RunPlace* places = rows + size_t(k + 1) * kPlaceColumns;
    copy.place_row[cell] = k + 1;
    copy.run_begin[cell] = uint32_t(copy.runs.size());
    uint32_t begin = count;
    for (uint32_t t = 0; t < type_count; ++t) {
      const uint32_t size = type_next[t];
      copy.runs.push_back(TypeRun{type_list[t], begin, begin + size});
      type_next[t] = begin;
      begin += size;
      RunPlace& at = places[uint32_t(type_list[t]) & (kPlaceColumns - 1)];
      at.place = at.take == take ? kShared : t;
      at.take = take;
      // None met again for the next cell.
      const uint8_t low = uint8_t(type_list[t]);
      type_slot[low].type = int32_t(low ^ 1);
    }
    copy.run_begin[cell + 1] = uint32_t(copy.runs.size());
    type_count = 0;
    uint32_t* type_at = type_next;
    // A cell that kept all its entries numbers them as its members.
    const uint32_t e_begin = copy.entry_begin[cell];
    const bool whole = copy.entry_begin[cell + 1] - e_begin == o_end - o_begin;
    const auto take_records = [&](auto whole_cell) {
      const GridMember* member = owners + o_begin;
      const uint32_t* member_entry = owner_entry + o_begin;
      uint32_t* entry_to = entry_record + e_begin;
      for (const uint32_t *slot = slots, *slot_end = slots + (o_end - o_begin); slot != slot_end; ++slot, ++member) {
        const uint32_t record = type_at[*slot]++;
        // Read from the member itself: the first pass asked for its lines,
        // which have come in by now.
        WorldObject* o = member->owner;
        float* at = xs + record;
        at[0] = o->position.x;
        at[stride] = o->position.y;
        at[2 * stride] = o->position.z;
        at[3 * stride] = o->position.w;
        at[4 * stride] = o->radius;
        motion[record] = o->velocity;
        objects[record] = o;
        participants[record] = uint8_t(o->flags & kObjectParticipant);
        if constexpr (decltype(whole_cell)::value)
          *entry_to++ = record;
        else
          entry_record[*member_entry++] = record;
      }
    };
    if (whole)
      take_records(std::true_type{});
    else
      take_records(std::false_type{});
    count = begin;
  }
  copy.count = count;
  for (uint32_t i = count; i < count + kSpareLanes; ++i) {
    copy.x[i] = copy.y[i] = copy.z[i] = copy.w[i] = copy.radius[i] = 0.0f;
    objects[i] = nullptr;
  }
}

void entity_grid_copy_drop() {
  GridCopy& copy = g_copy;
  settle_held(copy);
  if (!copy.active) return;
  copy.active = false;
  // Only the motions the walk changed: the others' lines stay unwritten.
  const Vec4* motion = copy.velocity.data();
  WorldObject* const* objects = copy.object.data();
  motions_store(motion, objects, copy.count);
}

void entity_grid_sweep_lanes_limit(SweepLanes lanes) {
  settle_held(g_copy);
  g_lanes_limit = lanes;
}

void entity_grid_query_job(Entity* e, float radius, float strength) {
  if (e->query_state < 2) return request(e, &e->query_state, radius, strength);
  run<Query::Same>(e, &e->query_state, radius, strength, nullptr);
}

void entity_grid_query_job_solid(Entity* e, float radius, float strength) {
  if (e->solid_query_state < 2) return request(e, &e->solid_query_state, radius, strength);
  run<Query::Solid>(e, &e->solid_query_state, radius, strength, nullptr);
}

void entity_grid_query_job_linked(Entity* e, float radius, float strength, WorldObject* other) {
  if (e->linked_query_state < 2) return request(e, &e->linked_query_state, radius, strength);
  run<Query::Linked>(e, &e->linked_query_state, radius, strength, other);
}

}  // namespace vantor
