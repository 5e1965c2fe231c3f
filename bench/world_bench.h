// The end of a world-step benchmark: items and the time per object counted
// over the iterations, then the worker stopped and the world cleared.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "entities/entity_worker.h"
#include "entities/exit_clear.h"
#include "entities/world_services.h"

namespace vantor::bench {

// World services for a benchmark that needs only the step's length.
class StepServices : public WorldServices {
 public:
  float step_length() override { return 1.0f / 60.0f; }
};

inline void world_bench_end(benchmark::State& state, size_t objects) {
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(objects));
  state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(objects),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  entity_worker_stop();
  world_exit_clear();
  world_services_set(nullptr);
}

}  // namespace vantor::bench
