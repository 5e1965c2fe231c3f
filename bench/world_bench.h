// The end of a world-step benchmark: items and the time per object counted
// over the iterations, then the worker stopped and the world cleared.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "entities/entity_worker.h"
#include "entities/exit_clear.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"

namespace vantor::bench {

// World services for a benchmark that needs only the step's length.
class StepServices : public AbsentWorldServices {
 public:
  float step_length() override { return 1.0f / 60.0f; }
};

// A rounded pyramid of the play levels' sort, registered as the play field;
// solid_play_field_free takes it back.
inline ShapedKind* solid_play_field() {
  KindDefinition d;
  d.kind = 8;
  d.scale = 1.0f;
  const float values[4] = {450.0f, 450.0f, 225.0f, 20.0f};
  for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
  ShapedKind* shape = create_kind(&d, 10.0f);
  vantor::play_field_shape = shape;
  return shape;
}
inline void solid_play_field_free(ShapedKind* shape) {
  vantor::play_field_shape = nullptr;
  kind_base_delete(shape, 1);
}

inline void world_bench_end(benchmark::State& state, size_t objects) {
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(objects));
  state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(objects),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  entity_worker_stop();
  world_exit_clear();
  world_services_set(nullptr);
}

}  // namespace vantor::bench
