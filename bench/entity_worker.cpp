#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity_worker.h"
#include "entities/kinds/seekers/drifting_seeker.h"
#include "entities/kinds/seekers/shielded_ring.h"
#include "entities/kinds/seekers/spiked_seeker.h"
#include "entities/kinds/seekers/spinning_shard.h"
#include "entities/kinds/seekers/spiral_orbiter.h"
#include "entities/kinds/seekers/splitting_chaser.h"
#include "entities/kinds/seekers/swerving_seeker.h"
#include "entities/kinds/seekers/timed_dart.h"
#include "entities/kinds/seekers/wanderer.h"
#include "entities/world/world_update.h"
#include "platform/maths/random.h"

namespace {

// A few hundred entities of one type packed into four cells, each asking for
// the first grid query, as a crowded wave of one kind does every step.
std::vector<std::unique_ptr<vantor::Entity>> crowd(int count) {
  vantor::play_prepare_grids();
  std::vector<std::unique_ptr<vantor::Entity>> out;
  for (int i = 0; i < count; ++i) {
    const vantor::Vec4 at{float(i % 20) * 3.0f + 2.0f, float(i / 20) * 3.0f + 2.0f, 0.0f, 1.0f};
    out.push_back(std::make_unique<vantor::Entity>(&at, 7, ""));
    out.back()->radius = 2.0f;
  }
  return out;
}

// One frame's hand-over: the requests of the fixed step, the job given to
// the worker (or run inline) and taken back.
void frame_walk(benchmark::State& state, uint8_t threaded) {
  const int count = int(state.range(0));
  vantor::entity_worker_threaded = threaded;
  vantor::entity_worker_start();
  auto entities = crowd(count);
  for (auto _ : state) {
    for (auto& e : entities) vantor::entity_grid_query_job(e.get(), e->radius, 1.0f);
    vantor::entity_job_start();
    vantor::entity_job_finish();
  }
  vantor::entity_worker_stop();
  vantor::entity_worker_threaded = 1;
  // The time per iteration is one frame's; per_entity is that time over the
  // entities walked.
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_entity"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EntityWorkerFrame(benchmark::State& state) { frame_walk(state, 1); }
void BM_EntityWorkerFrameInline(benchmark::State& state) { frame_walk(state, 0); }
BENCHMARK(BM_EntityWorkerFrame)->Arg(100)->Arg(300)->Arg(1000)->UseRealTime();
BENCHMARK(BM_EntityWorkerFrameInline)->Arg(100)->Arg(300)->Arg(1000)->UseRealTime();

// A crowd piled round two points `apart` wide, of the given types, with
// `ask_of`/`ask_in` of it asking for a query each step, run inline.
// With `churned`, the crowd is made twice over, half of it gone at random
// and made up again, as waves come and go in a level: the lists' order is
// then not the memory's. With `fixed`, that many of the first made are
// fixed participants, and one asker in `solid_in` asks for the solid query.
template <size_t N>
void run_crowd_inline(benchmark::State& state, const int32_t (&types)[N], uint32_t seed, float apart,
                      uint32_t ask_of, uint32_t ask_in, bool churned = false, int fixed = 0, size_t solid_in = 0) {
  using namespace vantor;
  const int count = int(state.range(0));
  entity_worker_threaded = 0;
  play_prepare_grids();
  RandomMt19937 random;
  mt19937_seed(&random, seed);
  std::vector<std::unique_ptr<Entity>> crowd;
  std::vector<bool> asks;
  const auto make = [&](int i) {
    const float cx = 400.0f + float(i % 2) * apart;
    const Vec4 at{cx + random_float_scaled(&random, 16.0f), 400.0f + random_float_scaled(&random, 16.0f), 0.0f, 1.0f};
    crowd.push_back(std::make_unique<Entity>(&at, types[mt19937_next(&random) % N], ""));
    crowd.back()->radius = 6.0f + random_float_upto(&random, 6.0f);
    asks.push_back(mt19937_next(&random) % ask_in < ask_of);
  };
  const auto thin = [&](int gone) {
    for (int g = 0; g < gone; ++g) {
      const auto at = ptrdiff_t(mt19937_next(&random) % crowd.size());
      crowd.erase(crowd.begin() + at);
      asks.erase(asks.begin() + at);
    }
  };
  for (int i = 0; i < count; ++i) make(i);
  for (int i = 0; i < fixed; ++i) crowd[size_t(i)]->flags |= kObjectParticipant;
  if (churned) {
    for (int i = 0; i < count; ++i) make(i);
    thin(count);
    for (int i = 0; i < count / 2; ++i) make(i);
    thin(count / 2);
  }
  std::vector<Entity*> asking;
  for (size_t i = 0; i < crowd.size(); ++i)
    if (asks[i]) asking.push_back(crowd[i].get());
  for (auto _ : state) {
    for (size_t i = 0; i < asking.size(); ++i) {
      Entity* e = asking[i];
      if (solid_in && i % solid_in == 0) {
        entity_grid_query_job_solid(e, e->radius, 1.0f);
      } else {
        entity_grid_query_job(e, e->radius, 1.0f);
      }
    }
    entity_job_start();
    entity_job_finish();
  }
  crowd.clear();
  entity_worker_threaded = 1;
  state.counters["per_entity"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A busy level's crowd as the play frame has it: mixed types (the plain
// seekers most) piled on two players, so that each query meets some tens
// of its own type; three in five ask for a query each step.
void BM_EntityWorkerPiledCrowdInline(benchmark::State& state) {
  constexpr int32_t kTypes[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
  run_crowd_inline(state, kTypes, 94, 200.0f, 3, 5);
}
BENCHMARK(BM_EntityWorkerPiledCrowdInline)->Arg(250)->Arg(1000)->Arg(1300)->UseRealTime();

// The same crowd made, thinned and made up again, its members spread over
// the memory out of their lists' order.
void BM_EntityWorkerChurnedCrowdInline(benchmark::State& state) {
  constexpr int32_t kTypes[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
  run_crowd_inline(state, kTypes, 96, 200.0f, 3, 5, true);
}
BENCHMARK(BM_EntityWorkerChurnedCrowdInline)->Arg(1000)->UseRealTime();

// The piled crowd with four fixed participants in it, as the players stand
// among a level's crowd, and one asker in eight asking for the solid query.
void BM_EntityWorkerSolidCrowdInline(benchmark::State& state) {
  constexpr int32_t kTypes[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
  run_crowd_inline(state, kTypes, 98, 200.0f, 3, 5, false, 4, 8);
}
BENCHMARK(BM_EntityWorkerSolidCrowdInline)->Arg(1000)->UseRealTime();

// The piled crowd made kind by kind, as the play frame's list holds a busy
// level's crowd: each query follows others of its own type, most of them in
// the same few cells.
void BM_EntityWorkerKindByKindCrowdInline(benchmark::State& state) {
  using namespace vantor;
  constexpr int32_t kTypes[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
  const int count = int(state.range(0));
  entity_worker_threaded = 0;
  play_prepare_grids();
  RandomMt19937 random;
  mt19937_seed(&random, 99);
  struct Made {
    Vec4 at;
    int32_t type;
    float radius;
  };
  std::vector<Made> made;
  for (int i = 0; i < count; ++i) {
    const float cx = 400.0f + float(i % 2) * 200.0f;
    const Vec4 at{cx + random_float_scaled(&random, 16.0f), 400.0f + random_float_scaled(&random, 16.0f), 0.0f, 1.0f};
    const int32_t type = kTypes[mt19937_next(&random) % std::size(kTypes)];
    made.push_back(Made{at, type, 6.0f + random_float_upto(&random, 6.0f)});
  }
  std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.type < b.type; });
  std::vector<std::unique_ptr<Entity>> crowd;
  for (const Made& m : made) {
    crowd.push_back(std::make_unique<Entity>(&m.at, m.type, ""));
    crowd.back()->radius = m.radius;
  }
  for (auto _ : state) {
    for (auto& e : crowd) entity_grid_query_job(e.get(), e->radius, 1.0f);
    entity_job_start();
    entity_job_finish();
  }
  crowd.clear();
  entity_worker_threaded = 1;
  state.counters["per_entity"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EntityWorkerKindByKindCrowdInline)->Arg(1000)->UseRealTime();

// The worker's copy of the cells alone, of a crowd made, thinned and made
// up again over the play field, as a level's waves leave it.
void BM_EntityGridCopy(benchmark::State& state) {
  using namespace vantor;
  const int count = int(state.range(0));
  play_prepare_grids();
  RandomMt19937 random;
  mt19937_seed(&random, 97);
  std::vector<std::unique_ptr<Entity>> crowd;
  const auto make = [&] {
    const Vec4 at{512.0f + random_float_scaled(&random, 300.0f), 512.0f + random_float_scaled(&random, 300.0f), 0.0f,
                  1.0f};
    crowd.push_back(std::make_unique<Entity>(&at, int32_t(2 + mt19937_next(&random) % 6), ""));
  };
  const auto thin = [&](int gone) {
    for (int g = 0; g < gone; ++g) crowd.erase(crowd.begin() + ptrdiff_t(mt19937_next(&random) % crowd.size()));
  };
  for (int i = 0; i < 2 * count; ++i) make();
  thin(count);
  for (int i = 0; i < count / 2; ++i) make();
  thin(count / 2);
  for (auto _ : state) {
    entity_grid_copy_take();
    entity_grid_copy_drop();
  }
  crowd.clear();
  state.counters["per_entity"] =
      benchmark::Counter(double(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EntityGridCopy)->Arg(1200)->UseRealTime();

// The play frame's crowd at its densest: most of it of a few types, packed
// into a handful of cells around the players, so that each query scans
// some two hundred of its own type and is pushed by about half of them.
void BM_EntityWorkerDenseCrowdInline(benchmark::State& state) {
  constexpr int32_t kTypes[] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 5, 19, 26};
  run_crowd_inline(state, kTypes, 95, 24.0f, 3, 10);
}
BENCHMARK(BM_EntityWorkerDenseCrowdInline)->Arg(750)->UseRealTime();

// The dense and the piled crowds at each width of the same-type queries'
// scan (0 the widest, 1 eight lanes), to be compared within one run.
void BM_EntityWorkerSweepWidth(benchmark::State& state) {
  constexpr int32_t kDense[] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 5, 19, 26};
  constexpr int32_t kPiled[] = {2, 3, 5, 2, 3, 5, 19, 26, 2, 3, 6, 8, 10, 12, 13, 17,
                                18, 22, 27, 30, 32, 33, 34, 48, 50, 19, 26, 5};
  vantor::entity_grid_sweep_lanes_limit(state.range(1) ? vantor::SweepLanes::Eight : vantor::SweepLanes::Widest);
  if (state.range(2)) {
    run_crowd_inline(state, kDense, 95, 24.0f, 3, 10);
  } else {
    run_crowd_inline(state, kPiled, 94, 200.0f, 3, 5);
  }
  vantor::entity_grid_sweep_lanes_limit(vantor::SweepLanes::Widest);
}
BENCHMARK(BM_EntityWorkerSweepWidth)
    ->Args({750, 0, 1})
    ->Args({750, 1, 1})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->UseRealTime();

// One world step of a crowd of the seekers and drifters, a ninth of each
// kind: their updates, motion and contacts, then the grid queries they ask
// for handed to the worker and taken back.
void BM_SeekerCrowdStep(benchmark::State& state) {
  using namespace vantor;
  const int count = int(state.range(0));
  entity_worker_start();
  play_prepare_grids();
  std::vector<std::unique_ptr<Entity>> crowd;
  const Vec4 still{};
  for (int i = 0; i < count; ++i) {
    const Vec4 at{float(i % 20) * 6.0f - 60.0f, float(i / 20) * 6.0f - 60.0f, 0.0f, 1.0f};
    Entity* e = nullptr;
    switch (i % 9) {
      case 0: e = new EntityKind1(&at); break;
      case 1: e = new EntityKind3(&at); break;
      case 2: e = new EntityKind4(&at); break;
      case 3: e = new EntityKind14(&at, 0.5f, 60.0f); break;
      case 4: e = new EntityKind15(&at); break;
      case 5: e = new EntityKind21(&at); break;
      case 6: e = new EntityKind25(&at); break;
      case 7: e = new EntityKind35(&at, &still, 0.5f, 20.0f); break;
      default: e = new EntityKind38(&at); break;
    }
    e->flags &= ~kSpawning;
    crowd.emplace_back(e);
  }
  for (auto _ : state) {
    for (auto& e : crowd) world_object_update(e.get(), 1.0f / 60.0f);
    entity_job_start();
    entity_job_finish();
  }
  crowd.clear();
  entity_worker_stop();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SeekerCrowdStep)->Arg(90)->Arg(270)->UseRealTime();

}  // namespace
