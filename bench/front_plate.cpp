// The front-end plate's per-frame rebuild: one front_state_update in the
// idle state (pulse, colour, 68 vertices into the plate's buffer) per
// frame, on the recording device.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "front_sounds.h"
#include "frontend/model/front_state.h"
#include "render/device/gpu_ring.h"

namespace {
using namespace vantor;

void BM_PlateRebuild(benchmark::State& st) {
  bench::RecordingDevice device;
  if (!device.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  bench::quiet_front_sounds();
  FrontStateRecord record;
  front_state_init(&record);
  front_state_set(&record, 2);
  for (auto _ : st) {
    gpu_frame_begin();
    frame_begin();
    front_state_update(&record, 1.0f / 60.0f);
    benchmark::DoNotOptimize(record.plate_built);
    frame_end_present();
    gpu_frame_end();
  }
  front_state_release(&record);
  front_sound_calls_reset();
}
BENCHMARK(BM_PlateRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
