#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity_worker.h"

namespace {

// A few hundred entities of one type packed into four cells, each asking for
// the first grid query, as a crowded wave of one kind does every step.
std::vector<std::unique_ptr<vantor::Entity>> crowd(int count) {
  vantor::entity_grid_prepare();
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
BENCHMARK(BM_EntityWorkerFrame)->Arg(100)->Arg(300)->UseRealTime();
BENCHMARK(BM_EntityWorkerFrameInline)->Arg(100)->Arg(300)->UseRealTime();

}  // namespace
