#include "entities/entity/grid_queries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity_worker.h"
#include "platform/maths/random.h"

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

// What a query reads of a neighbour. During the worker's walk nothing moves
// and no object joins or leaves a cell (only motion vectors change), so the
// walk copies the cells once and each query scans these packed records
// instead of chasing every neighbour's object.
struct GridRecord {
  Vec4 position;
  float radius;
  int32_t type_number;
  WorldObject* object;
  uint32_t participant;
};

// A cell's records of one type, in their list order.
struct TypeRun {
  int32_t type_number;
  uint32_t begin, end;
};

struct GridCopy {
  bool active = false;
  // Each cell's records in its list's order: cell i's are
  // [begin[i], begin[i + 1]).
  std::vector<GridRecord> records;
  std::array<uint32_t, ec::kGridCells + 1> begin{};
  // The same records with each cell's grouped by type, each type's in list
  // order, for the queries that meet only their own type: cell i's runs
  // are [run_begin[i], run_begin[i + 1]) of runs.
  std::vector<GridRecord> grouped;
  std::vector<TypeRun> runs;
  std::array<uint32_t, ec::kGridCells + 1> run_begin{};
  // Sort keys of one cell: type, then place in the list.
  std::vector<uint64_t> keys;
};
GridCopy g_copy;

// The cell's records grouped by type into the copy's grouped records and
// runs. A cell of one type is copied as it stands.
void group_cell(GridCopy& copy, uint32_t first, uint32_t last) {
  const GridRecord* cell = copy.records.data() + first;
  const uint32_t count = last - first;
  bool one_type = true;
  for (uint32_t i = 1; i < count && one_type; ++i) one_type = cell[i].type_number == cell[0].type_number;
  if (one_type) {
    const auto at = uint32_t(copy.grouped.size());
    copy.grouped.insert(copy.grouped.end(), cell, cell + count);
    copy.runs.push_back(TypeRun{cell[0].type_number, at, at + count});
    return;
  }
  const size_t first_run = copy.runs.size();
  copy.keys.clear();
  for (uint32_t i = 0; i < count; ++i) copy.keys.push_back(uint64_t(uint32_t(cell[i].type_number)) << 32 | i);
  std::sort(copy.keys.begin(), copy.keys.end());
  for (uint64_t key : copy.keys) {
    const GridRecord& g = cell[uint32_t(key)];
    const auto at = uint32_t(copy.grouped.size());
    if (copy.runs.size() == first_run || copy.runs.back().type_number != g.type_number)
      copy.runs.push_back(TypeRun{g.type_number, at, at});
    copy.grouped.push_back(g);
    copy.runs.back().end = at + 1;
  }
}

// The walk over the copy: meet for each record of [g, end) that the query
// can meet, with the searcher's own fields held in locals (no neighbour's
// motion is the searcher's) and its motion stored back once at the end.
struct Searcher {
  Entity* s;
  Vec4 p;
  float radius;
  int32_t type_number;
  Vec4 velocity;
  float k;
  RandomMt19937* random;

  template <Query query>
  [[gnu::always_inline]] inline void sweep(const GridRecord* g, const GridRecord* end, const WorldObject* other) {
    for (; g != end; ++g) {
      WorldObject* o = g->object;
      if (o == s) continue;
      const bool fixed = query == Query::Solid && g->participant != 0;
      const bool linked = query == Query::Linked && o == other;
      if (query != Query::Same && g->type_number != type_number && !fixed && !linked) continue;
      Vec4 d{g->position.x - p.x, g->position.y - p.y, g->position.z - p.z, g->position.w - p.w};
      const float q = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
      const float reach = radius + g->radius;
      if (q >= reach * reach) continue;
      if (q < ec::kCoincidence) {
        Vec4 nudge;
        random_vector(&nudge, random, ec::kNudgeScale);
        add(&velocity, nudge);
        if (!linked) {
          random_vector(&nudge, random, ec::kNudgeScale);
          add(&o->velocity, nudge);
        }
        continue;
      }
      // vec4_normalize of d: its squared length is q, and q is at least
      // the coincidence bound, so its length is never below the guard.
      const float len = std::sqrt(q);
      const float inv = 1.0f / len;
      d.x *= inv;
      d.y *= inv;
      d.z *= inv;
      d.w *= inv;
      const float push = k * (reach - len);
      const float share = ec::kPartnerShare * push;
      const Vec4 pv{share * d.x, share * d.y, share * d.z, share * d.w};
      const int times = fixed || linked ? 2 : 1;
      for (int i = 0; i < times; ++i) {
        velocity.x -= pv.x;
        velocity.y -= pv.y;
        velocity.z -= pv.z;
        velocity.w -= pv.w;
      }
      if (times == 1) add(&o->velocity, pv);
    }
  }
};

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
  if (!g_copy.active) {
    entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
      const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
        WorldObject* o = node->owner;
        if (!o) continue;
        meet(s, k, query, other, random, o, o->type_number, (o->flags & kObjectParticipant) != 0, o->position,
             o->radius);
      }
    });
    return;
  }
  Searcher searcher{s, s->position, s->radius, s->type_number, s->velocity, k, random};
  const GridRecord* records = g_copy.records.data();
  const GridRecord* grouped = g_copy.grouped.data();
  const TypeRun* runs = g_copy.runs.data();
  entity_grid_cells_walk(c0, c1, r0, r1, [&](int32_t row, int32_t column) {
    const auto cell = size_t(row * ec::kGridSide + column);
    switch (query) {
      case Query::Same:
        // Only its own type's records can move it.
        for (const TypeRun* t = runs + g_copy.run_begin[cell], *t_end = runs + g_copy.run_begin[cell + 1]; t != t_end;
             ++t) {
          if (t->type_number != searcher.type_number) continue;
          searcher.sweep<Query::Same>(grouped + t->begin, grouped + t->end, other);
          break;
        }
        break;
      case Query::Solid:
        searcher.sweep<Query::Solid>(records + g_copy.begin[cell], records + g_copy.begin[cell + 1], other);
        break;
      case Query::Linked:
        searcher.sweep<Query::Linked>(records + g_copy.begin[cell], records + g_copy.begin[cell + 1], other);
        break;
    }
  });
  s->velocity = searcher.velocity;
}

}  // namespace

void entity_grid_copy_take() {
  GridCopy& copy = g_copy;
  copy.records.clear();
  copy.grouped.clear();
  copy.runs.clear();
  copy.active = entity_grid != nullptr;
  for (int32_t cell = 0; cell < ec::kGridCells; ++cell) {
    const auto first = uint32_t(copy.records.size());
    copy.begin[size_t(cell)] = first;
    copy.run_begin[size_t(cell)] = uint32_t(copy.runs.size());
    if (!entity_grid) continue;
    const ObjectListNode& head = entity_grid[cell].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o) continue;
      copy.records.push_back(
          GridRecord{o->position, o->radius, o->type_number, o, (o->flags & kObjectParticipant) ? 1u : 0u});
    }
    const auto last = uint32_t(copy.records.size());
    if (last != first) group_cell(copy, first, last);
  }
  copy.begin[ec::kGridCells] = uint32_t(copy.records.size());
  copy.run_begin[ec::kGridCells] = uint32_t(copy.runs.size());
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
