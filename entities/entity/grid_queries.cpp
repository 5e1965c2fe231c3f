#include "entities/entity/grid_queries.h"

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
    const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
    for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
      WorldObject* o = node->owner;
      if (!o || o == s) continue;
      const bool fixed = query == Query::Solid && (o->flags & kObjectParticipant);
      const bool linked = query == Query::Linked && o == other;
      if (o->type_number != s->type_number && !fixed && !linked) continue;
      Vec4 d{o->position.x - p.x, o->position.y - p.y, o->position.z - p.z, o->position.w - p.w};
      const float q = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
      const float reach = s->radius + o->radius;
      if (q >= reach * reach) continue;
      if (q < ec::kCoincidence) {
        Vec4 nudge;
        random_vector(&nudge, random, ec::kNudgeScale);
        add(&s->velocity, nudge);
        if (!linked) {
          random_vector(&nudge, random, ec::kNudgeScale);
          add(&o->velocity, nudge);
        }
        continue;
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
  });
}

}  // namespace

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
