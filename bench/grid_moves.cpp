// The entities following their grid cells: a crowd drifting over the play
// area, every entity moved a little each step and asked for its cell (a
// good share of them crossing into another), then the cells' close-up as
// every frame ends its moves; the time per entity.
#include <benchmark/benchmark.h>

#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/grid_member_cells.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

struct Drifter {
  Entity* entity;
  float dx, dy;
};

// range(0) entities over the play area, each with its own drift; range(1)
// KiB of other data read before each step, as the rest of a frame does.
void BM_GridMoves(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  play_prepare_grids();
  RandomMt19937 layout;
  mt19937_seed(&layout, 5);
  std::vector<Drifter> crowd;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{random_float_scaled(&layout, 70.0f), random_float_scaled(&layout, 45.0f), 0.0f, 1.0f};
    Entity* e = new Entity(&at, 2, "");
    crowd.push_back(Drifter{e, random_float_scaled(&layout, 2.0f), random_float_scaled(&layout, 2.0f)});
  }
  std::vector<char> other(size_t(state.range(1)) * 1024, 1);
  for (auto _ : state) {
    for (size_t i = 0; i < other.size(); i += 64) benchmark::DoNotOptimize(other[i]);
    for (Drifter& d : crowd) {
      Vec4& p = d.entity->position;
      p.x += d.dx;
      p.y += d.dy;
      if (p.x > 70.0f || p.x < -70.0f) d.dx = -d.dx;
      if (p.y > 45.0f || p.y < -45.0f) d.dy = -d.dy;
      d.entity->update_after_move();
    }
    entity_grid_members_close_up();
  }
  for (const Drifter& d : crowd) world_object_delete(d.entity, 1);
  bench::world_bench_end(state, crowd.size());
}
BENCHMARK(BM_GridMoves)->Args({1000, 0})->Args({1000, 1024});

}  // namespace
