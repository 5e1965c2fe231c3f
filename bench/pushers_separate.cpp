// The pushers' push: every pusher of a crowd walking the entity grid's
// cells about it and pushing the entities it overlaps, as each one's step
// does, among a thousand entities over the play area; the time per step of
// the pushers.
#include <benchmark/benchmark.h>

#include <new>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/pusher.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

void BM_PushersSeparate(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  entity_grid_prepare();
  mt19937_seed(&game_random(), 9);
  RandomMt19937 layout;
  mt19937_seed(&layout, 4);
  std::vector<Entity*> crowd;
  std::vector<EntityKind17*> pushers;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{random_float_scaled(&layout, 70.0f), random_float_scaled(&layout, 45.0f), 0.0f, 1.0f};
    Entity* e;
    if (i % 25 == 0) {
      pushers.push_back(entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at));
      e = pushers.back();
    } else {
      e = new Entity(&at, 2, "");
      e->radius = 2.0f;
    }
    e->update_after_move();
    crowd.push_back(e);
  }
  for (auto _ : state) {
    for (EntityKind17* p : pushers) p->separate(p->radius, kind_constants::kPusherStrength);
    for (Entity* e : crowd) e->velocity = Vec4{};
  }
  for (Entity* e : crowd) world_object_delete(e, 1);
  bench::world_bench_end(state, pushers.size());
}
BENCHMARK(BM_PushersSeparate)->Arg(1000);

// The same crowd drifting across the cells between the pushes, as in play:
// each step every entity moves a little and follows its cell.
void BM_PushersSeparateDrifting(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  entity_grid_prepare();
  mt19937_seed(&game_random(), 9);
  RandomMt19937 layout;
  mt19937_seed(&layout, 4);
  std::vector<Entity*> crowd;
  std::vector<EntityKind17*> pushers;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{random_float_scaled(&layout, 70.0f), random_float_scaled(&layout, 45.0f), 0.0f, 1.0f};
    Entity* e;
    if (i % 25 == 0) {
      pushers.push_back(entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at));
      e = pushers.back();
    } else {
      e = new Entity(&at, 2, "");
      e->radius = 2.0f;
    }
    e->update_after_move();
    crowd.push_back(e);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < crowd.size(); ++i) {
      Entity* e = crowd[i];
      e->position.x += (i & 1) ? 0.75f : -0.75f;
      if (e->position.x > 70.0f) e->position.x -= 140.0f;
      if (e->position.x < -70.0f) e->position.x += 140.0f;
      e->update_after_move();
    }
    for (EntityKind17* p : pushers) p->separate(p->radius, kind_constants::kPusherStrength);
    for (Entity* e : crowd) e->velocity = Vec4{};
  }
  for (Entity* e : crowd) world_object_delete(e, 1);
  bench::world_bench_end(state, pushers.size());
}
BENCHMARK(BM_PushersSeparateDrifting)->Arg(1000);

}  // namespace
