#include "entities/entity/grid_queries.h"

#include <array>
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

// What a query reads of a neighbour, in its cell's list order. During the
// worker's walk nothing moves and no object joins or leaves a cell (only
// motion vectors change), so the walk copies the cells once and each query
// scans these packed records instead of chasing every neighbour's object.
struct GridRecord {
  WorldObject* object;
  int32_t type_number;
  uint32_t participant;
  Vec4 position;
  float radius;
};

struct GridCopy {
  bool active = false;
  std::vector<GridRecord> records;
  // Cell i's records are [begin[i], begin[i + 1]).
  std::array<uint32_t, ec::kGridCells + 1> begin{};
};
GridCopy g_copy;

// One neighbour against the searching entity: the push apart, or the
// nudges of two that coincide.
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

void run(Entity* s, uint32_t* state, float r, float k, Query query, const WorldObject* other) {
  *state = 0;
  if (!entity_grid) return;
  const Vec4& p = s->position;
  const int32_t x0 = grid_truncate(p.x - r), x1 = grid_truncate(p.x + r);
  const int32_t y0 = grid_truncate(p.y - r), y1 = grid_truncate(p.y + r);
  const int32_t shift = ec::kGridCellShift, mask = ec::kGridSide - 1;
  RandomMt19937* random = &entity_worker_random();
  entity_grid_cells_walk((x0 >> shift) & mask, (x1 >> shift) & mask, (y0 >> shift) & mask,
                         (y1 >> shift) & mask, [&](int32_t row, int32_t column) {
    const int32_t cell = row * ec::kGridSide + column;
    if (g_copy.active) {
      const GridRecord* end = g_copy.records.data() + g_copy.begin[size_t(cell) + 1];
      for (const GridRecord* g = g_copy.records.data() + g_copy.begin[size_t(cell)]; g != end; ++g)
        meet(s, k, query, other, random, g->object, g->type_number, g->participant != 0, g->position, g->radius);
      return;
    }
    const ObjectListNode& head = entity_grid[cell].head;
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
  g_copy.records.clear();
  g_copy.active = entity_grid != nullptr;
  for (int32_t cell = 0; cell < ec::kGridCells; ++cell) {
    g_copy.begin[size_t(cell)] = uint32_t(g_copy.records.size());
    if (!entity_grid) continue;
    const ObjectListNode& head = entity_grid[cell].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o) continue;
      g_copy.records.push_back(
          GridRecord{o, o->type_number, (o->flags & kObjectParticipant) ? 1u : 0u, o->position, o->radius});
    }
  }
  g_copy.begin[ec::kGridCells] = uint32_t(g_copy.records.size());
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
