// The shells' separation: every disguised splitter of a crowd keeping
// apart from the others, as each one's step does; the time per step of the
// whole crowd.
#include <benchmark/benchmark.h>

#include <new>
#include <vector>

#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/reach_lanes.h"
#include "entities/world/world_object.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

// Every shell of `range(0)` separates once; with range(1) 0 the scans are
// held to four shells at a time. A range(2) past 0 is the half size of a
// square about the middle the shells are heaped on, as they crowd in play.
void BM_ShellsSeparate(benchmark::State& state) {
  const float heap = float(state.range(2));
  const bool eight = reach_lanes_eight;
  reach_lanes_eight = eight && state.range(1) != 0;
  bench::StepServices services;
  world_services_set(&services);
  mt19937_seed(&game_random(), 9);
  RandomMt19937 layout;
  mt19937_seed(&layout, 4);
  std::vector<EntityKind48*> shells;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{random_float_scaled(&layout, heap > 0.0f ? heap : 70.0f),
                  random_float_scaled(&layout, heap > 0.0f ? heap : 45.0f), 0.0f, 1.0f};
    shells.push_back(entity_kind48_setup(::operator new(sizeof(EntityKind48)), &at, 2, int32_t(i & 1)));
  }
  // A range(3) past 0 is the KiB of other data read between two shells'
  // separations, as the other kinds' steps between them in play do.
  std::vector<char> other(size_t(state.range(3)) * 1024, 1);
  for (auto _ : state) {
    for (EntityKind48* s : shells) {
      for (size_t i = 0; i < other.size(); i += 64) benchmark::DoNotOptimize(other[i]);
      s->separate();
    }
    for (EntityKind48* s : shells) s->velocity = Vec4{};
  }
  for (EntityKind48* s : shells) world_object_delete(s, 1);
  reach_lanes_eight = eight;
  bench::world_bench_end(state, shells.size());
}
BENCHMARK(BM_ShellsSeparate)
    ->Args({5, 1, 0, 0})
    ->Args({13, 1, 0, 0})
    ->Args({40, 1, 0, 0})
    ->Args({75, 1, 0, 0})
    ->Args({80, 1, 0, 0})
    ->Args({105, 1, 0, 0})
    ->Args({200, 1, 0, 0})
    ->Args({200, 0, 0, 0})
    ->Args({80, 1, 14, 0})
    ->Args({105, 1, 14, 0})
    ->Args({105, 1, 14, 48})
    ->Args({105, 1, 14, 512});

}  // namespace
