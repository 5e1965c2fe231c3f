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
#include "entities/kinds/reach_lanes.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

// A crowd of `count` entities over the play area (or heaped on a square of
// half size `heap` about its middle), every 25th a pusher.
struct Crowd {
  std::vector<Entity*> all;
  std::vector<EntityKind17*> pushers;
};

Crowd crowd_make(int64_t count, float heap = 0.0f) {
  play_prepare_grids();
  mt19937_seed(&game_random(), 9);
  RandomMt19937 layout;
  mt19937_seed(&layout, 4);
  Crowd crowd;
  for (int64_t i = 0; i < count; ++i) {
    const Vec4 at{random_float_scaled(&layout, heap > 0.0f ? heap : 70.0f),
                  random_float_scaled(&layout, heap > 0.0f ? heap : 45.0f), 0.0f, 1.0f};
    Entity* e;
    if (i % 25 == 0) {
      crowd.pushers.push_back(entity_kind17_setup(::operator new(sizeof(EntityKind17)), &at));
      e = crowd.pushers.back();
    } else {
      e = new Entity(&at, 2, "");
      e->radius = 2.0f;
    }
    e->update_after_move();
    crowd.all.push_back(e);
  }
  return crowd;
}

// Every pusher separates once, then the crowd's motion is cleared.
void crowd_push(const Crowd& crowd) {
  for (EntityKind17* p : crowd.pushers) p->separate(p->radius, kind_constants::kPusherStrength);
  for (Entity* e : crowd.all) e->velocity = Vec4{};
}

void crowd_end(benchmark::State& state, const Crowd& crowd) {
  for (Entity* e : crowd.all) world_object_delete(e, 1);
  bench::world_bench_end(state, crowd.pushers.size());
}

void BM_PushersSeparate(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const Crowd crowd = crowd_make(state.range(0));
  for (auto _ : state) crowd_push(crowd);
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparate)->Arg(1000);

// The same crowd drifting across the cells between the pushes, as in play:
// each step every entity moves a little and follows its cell.
void BM_PushersSeparateDrifting(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const Crowd crowd = crowd_make(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < crowd.all.size(); ++i) {
      Entity* e = crowd.all[i];
      e->position.x += (i & 1) ? 0.75f : -0.75f;
      if (e->position.x > 70.0f) e->position.x -= 140.0f;
      if (e->position.x < -70.0f) e->position.x += 140.0f;
      e->update_after_move();
    }
    crowd_push(crowd);
  }
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparateDrifting)->Arg(1000);

// The crowd heaped about the participants, as a busy level's seekers end
// up: a few cells hold it all and a pusher overlaps a good share of them.
void BM_PushersSeparateHeaped(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const Crowd crowd = crowd_make(state.range(0), 14.0f);
  for (auto _ : state) crowd_push(crowd);
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparateHeaped)->Arg(1000);

// The heaped crowd with range(1) KiB of other data read before each
// pusher's push, as the other kinds' steps between the pushers in play do:
// the members' lines are no longer near at hand.
void BM_PushersSeparateHeapedChurned(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const Crowd crowd = crowd_make(state.range(0), 14.0f);
  std::vector<char> other(size_t(state.range(1)) * 1024, 1);
  for (auto _ : state) {
    for (EntityKind17* p : crowd.pushers) {
      for (size_t i = 0; i < other.size(); i += 64) benchmark::DoNotOptimize(other[i]);
      p->separate(p->radius, kind_constants::kPusherStrength);
    }
    for (Entity* e : crowd.all) e->velocity = Vec4{};
  }
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparateHeapedChurned)->Args({1000, 48})->Args({1000, 1024});

// The heaped crowd with one entity in nine gone, as kills leave holes in
// the cells between the grid's rebuilds.
void BM_PushersSeparateHeapedHoles(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  Crowd crowd = crowd_make(state.range(0), 14.0f);
  std::vector<Entity*> kept;
  for (size_t i = 0; i < crowd.all.size(); ++i) {
    if (i % 9 == 4 && i % 25 != 0) world_object_delete(crowd.all[i], 1);
    else kept.push_back(crowd.all[i]);
  }
  crowd.all = kept;
  for (auto _ : state) crowd_push(crowd);
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparateHeapedHoles)->Arg(1000);

// The same with the scans held to four objects at a time.
void BM_PushersSeparateHeapedFour(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const Crowd crowd = crowd_make(state.range(0), 14.0f);
  const bool eight = reach_lanes_eight;
  reach_lanes_eight = false;
  for (auto _ : state) crowd_push(crowd);
  reach_lanes_eight = eight;
  crowd_end(state, crowd);
}
BENCHMARK(BM_PushersSeparateHeapedFour)->Arg(1000);

}  // namespace
