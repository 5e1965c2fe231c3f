#include "entities/entity/grid_queries.h"

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity_worker.h"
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
[[gnu::always_inline]] inline void meet(Entity* s, float k, Query query, const WorldObject* other, RandomMt19937* random, WorldObject* o,
                 int32_t type_number, bool participant, const Vec4& at, float radius) {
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
    add(&s->velocity, nudge);
    if (!linked) {
      random_vector(&nudge, random, ec::kNudgeScale);
      add(&o->velocity, nudge);
    }
    return;
  }
  const float len = vec4_normalize(&d);
  const float push = k * (reach - len);
  const float share = ec::kPartnerShare * push;
  const Vec4 pv{share * d.x, share * d.y, share * d.z, share * d.w};
  const int times = fixed || linked ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    s->velocity.x -= pv.x;
    s->velocity.y -= pv.y;
    s->velocity.z -= pv.z;
    s->velocity.w -= pv.w;
  }
  if (times == 1) add(&o->velocity, pv);
}

// A cell's records of one type, in their list order.
struct TypeRun {
  int32_t type_number;
  uint32_t begin, end;
};

// What a same-type query reads of its neighbours. During the worker's walk
// nothing moves and no object joins or leaves a cell (only motion vectors
// change), so the walk copies the cells once: each cell's records grouped
// by type, each type's in its list's order, in columns that a query scans
// four at a time instead of chasing every neighbour's object.
struct GridCopy {
  bool active = false;
  // Three spare lanes at the end, so four lanes read from any record stay
  // inside.
  std::vector<float> x, y, z, w, radius;
  std::vector<WorldObject*> object;
  // Cell i's runs are [run_begin[i], run_begin[i + 1]) of runs.
  std::vector<TypeRun> runs;
  std::array<uint32_t, ec::kGridCells + 1> run_begin{};
  // One cell's objects in list order, and the types met in it.
  std::vector<WorldObject*> cell;
  std::vector<int32_t> types;

  void clear() {
    for (auto* column : {&x, &y, &z, &w, &radius}) column->clear();
    object.clear();
    runs.clear();
  }
  void append(const WorldObject* o) {
    x.push_back(o->position.x);
    y.push_back(o->position.y);
    z.push_back(o->position.z);
    w.push_back(o->position.w);
    radius.push_back(o->radius);
    object.push_back(const_cast<WorldObject*>(o));
  }
};
GridCopy g_copy;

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

void nudge_apart(Searcher& q, WorldObject* o) {
  Vec4 nudge;
  random_vector(&nudge, q.random, ec::kNudgeScale);
  add(&q.velocity, nudge);
  random_vector(&nudge, q.random, ec::kNudgeScale);
  add(&o->velocity, nudge);
}

// meet for each record of [begin, end) of the copy, all of the searcher's
// type, in order: the same arithmetic, four neighbours in each step of it,
// and the moves made one neighbour after the other.
#if defined(__SSE2__)
// A neighbour within reach, in the order met: its push, or that it
// coincides with the searcher.
struct Hit {
  __m128 push;
  WorldObject* o;
  int coinciding;
};
constexpr uint32_t kHitBatch = 64;

// The moves of the hits, one after the other, with the searcher's motion v.
__m128 apply(Searcher& q, __m128 v, const Hit* hit, const Hit* end) {
  for (; hit != end; ++hit) {
    WorldObject* o = hit->o;
    if (o == q.s) continue;
    if (hit->coinciding) {
      _mm_storeu_ps(&q.velocity.x, v);
      nudge_apart(q, o);
      v = _mm_loadu_ps(&q.velocity.x);
      continue;
    }
    v = _mm_sub_ps(v, hit->push);
    _mm_storeu_ps(&o->velocity.x, _mm_add_ps(_mm_loadu_ps(&o->velocity.x), hit->push));
  }
  return v;
}

void sweep(Searcher& q, const GridCopy& c, uint32_t begin, uint32_t end) {
  const __m128 px = _mm_set1_ps(q.p.x), py = _mm_set1_ps(q.p.y), pz = _mm_set1_ps(q.p.z), pw = _mm_set1_ps(q.p.w);
  const __m128 own_radius = _mm_set1_ps(q.radius), k = _mm_set1_ps(q.k);
  const __m128 partner_share = _mm_set1_ps(ec::kPartnerShare), one = _mm_set1_ps(1.0f);
  const __m128 guard = _mm_set1_ps(kNormalizeEpsilon), coincidence = _mm_set1_ps(ec::kCoincidence);
  __m128 v = _mm_loadu_ps(&q.velocity.x);
  Hit hits[kHitBatch + 4];
  uint32_t count = 0;
  for (uint32_t i = begin; i < end; i += 4) {
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(&c.x[i]), px);
    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(&c.y[i]), py);
    const __m128 dz = _mm_sub_ps(_mm_loadu_ps(&c.z[i]), pz);
    const __m128 dw = _mm_sub_ps(_mm_loadu_ps(&c.w[i]), pw);
    __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    d2 = _mm_add_ps(d2, _mm_mul_ps(dz, dz));
    d2 = _mm_add_ps(d2, _mm_mul_ps(dw, dw));
    const __m128 reach = _mm_add_ps(own_radius, _mm_loadu_ps(&c.radius[i]));
    // Within reach: not at or past it, as a NaN is not.
    int within = _mm_movemask_ps(_mm_cmpnge_ps(d2, _mm_mul_ps(reach, reach)));
    if (end - i < 4) within &= (1 << (end - i)) - 1;
    if (!within) continue;
    // vec4_normalize of each d, whose squared length is d2.
    const __m128 len = _mm_sqrt_ps(d2);
    const __m128 inv = _mm_div_ps(one, len);
    const __m128 scaled = _mm_cmpgt_ps(len, guard);
    const auto unit = [&](__m128 d) { return _mm_or_ps(_mm_and_ps(scaled, _mm_mul_ps(d, inv)), _mm_andnot_ps(scaled, d)); };
    const __m128 share = _mm_mul_ps(partner_share, _mm_mul_ps(k, _mm_sub_ps(reach, len)));
    __m128 lane[4] = {_mm_mul_ps(share, unit(dx)), _mm_mul_ps(share, unit(dy)), _mm_mul_ps(share, unit(dz)),
                      _mm_mul_ps(share, unit(dw))};
    _MM_TRANSPOSE4_PS(lane[0], lane[1], lane[2], lane[3]);
    const int coinciding = _mm_movemask_ps(_mm_cmplt_ps(d2, coincidence));
    // Each lane written, the count moved past those within reach.
    for (uint32_t l = 0; l < 4; ++l) {
      hits[count] = Hit{lane[l], c.object[i + l], coinciding >> l & 1};
      count += uint32_t(within >> l & 1);
    }
    if (count >= kHitBatch) {
      v = apply(q, v, hits, hits + count);
      count = 0;
    }
  }
  v = apply(q, v, hits, hits + count);
  _mm_storeu_ps(&q.velocity.x, v);
}
#else
void sweep(Searcher& q, const GridCopy& c, uint32_t begin, uint32_t end) {
  for (uint32_t i = begin; i < end; ++i) {
    WorldObject* o = c.object[i];
    if (o == q.s) continue;
    Vec4 d{c.x[i] - q.p.x, c.y[i] - q.p.y, c.z[i] - q.p.z, c.w[i] - q.p.w};
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    const float reach = q.radius + c.radius[i];
    if (d2 >= reach * reach) continue;
    if (d2 < ec::kCoincidence) {
      nudge_apart(q, o);
      continue;
    }
    const float len = vec4_normalize(&d);
    const float share = ec::kPartnerShare * (q.k * (reach - len));
    const Vec4 pv{share * d.x, share * d.y, share * d.z, share * d.w};
    q.velocity.x -= pv.x;
    q.velocity.y -= pv.y;
    q.velocity.z -= pv.z;
    q.velocity.w -= pv.w;
    add(&o->velocity, pv);
  }
}
#endif

void run(Entity* s, uint32_t* state, float r, float k, Query query, const WorldObject* other) {
  *state = 0;
  if (!entity_grid) return;
  const Vec4& p = s->position;
  const int32_t x0 = grid_truncate(p.x - r), x1 = grid_truncate(p.x + r);
  const int32_t y0 = grid_truncate(p.y - r), y1 = grid_truncate(p.y + r);
  const int32_t shift = ec::kGridCellShift, mask = ec::kGridSide - 1;
  const int32_t c0 = (x0 >> shift) & mask, c1 = (x1 >> shift) & mask;
  const int32_t r0 = (y0 >> shift) & mask, r1 = (y1 >> shift) & mask;
  RandomMt19937* random = &entity_worker_random();
  if (query == Query::Same && g_copy.active) {
    Searcher searcher{s, s->position, s->radius, k, random, s->velocity};
    const TypeRun* runs = g_copy.runs.data();
    const int32_t type_number = s->type_number;
    entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
      const auto cell = size_t(row * ec::kGridSide + column);
      // Only its own type's records can move it.
      for (const TypeRun *t = runs + g_copy.run_begin[cell], *t_end = runs + g_copy.run_begin[cell + 1]; t != t_end; ++t) {
        if (t->type_number != type_number) continue;
        sweep(searcher, g_copy, t->begin, t->end);
        break;
      }
    });
    s->velocity = searcher.velocity;
    return;
  }
  // The other queries also meet fixed or linked objects of any type: they
  // walk the cells' lists.
  entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
    const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o) continue;
      meet(s, k, query, other, random, o, o->type_number, (o->flags & kObjectParticipant) != 0, o->position,
           o->radius);
    }
  });
}

}  // namespace

void entity_grid_copy_take() {
  GridCopy& copy = g_copy;
  copy.clear();
  copy.active = entity_grid != nullptr;
  for (int32_t cell = 0; cell < ec::kGridCells; ++cell) {
    copy.run_begin[size_t(cell)] = uint32_t(copy.runs.size());
    if (!entity_grid) continue;
    copy.cell.clear();
    copy.types.clear();
    const ObjectListNode& head = entity_grid[cell].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o) continue;
      copy.cell.push_back(o);
      if (std::find(copy.types.begin(), copy.types.end(), o->type_number) == copy.types.end())
        copy.types.push_back(o->type_number);
    }
    for (int32_t type_number : copy.types) {
      const auto begin = uint32_t(copy.object.size());
      for (const WorldObject* o : copy.cell)
        if (o->type_number == type_number) copy.append(o);
      copy.runs.push_back(TypeRun{type_number, begin, uint32_t(copy.object.size())});
    }
  }
  copy.run_begin[ec::kGridCells] = uint32_t(copy.runs.size());
  for (int i = 0; i < 3; ++i) {
    for (auto* column : {&copy.x, &copy.y, &copy.z, &copy.w, &copy.radius}) column->push_back(0.0f);
    copy.object.push_back(nullptr);
  }
}

void entity_grid_copy_drop() { g_copy.active = false; }

void entity_grid_query_job(Entity* e, float radius, float strength) {
  if (e->query_state < 2) return request(e, &e->query_state, radius, strength);
  run(e, &e->query_state, radius, strength, Query::Same, nullptr);
}

void entity_grid_query_job_solid(Entity* e, float radius, float strength) {
  if (e->solid_query_state < 2) return request(e, &e->solid_query_state, radius, strength);
  run(e, &e->solid_query_state, radius, strength, Query::Solid, nullptr);
}

void entity_grid_query_job_linked(Entity* e, float radius, float strength, WorldObject* other) {
  if (e->linked_query_state < 2) return request(e, &e->linked_query_state, radius, strength);
  run(e, &e->linked_query_state, radius, strength, Query::Linked, other);
}

}  // namespace vantor
