// The front-end plate's per-frame rebuild: one front_state_update in the
// idle state (pulse, colour, 68 vertices into the plate's buffer) per
// frame, on the recording device.
#include <benchmark/benchmark.h>

#include "frontend/front_state.h"
#include "kiln/gfx/null_backend.h"
#include "render/gpu_heap.h"
#include "render/gpu_ring.h"
#include "render/render_api.h"
#include "render/target_cache.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

void quiet_sounds() {
  FrontSoundCalls& c = front_sound_calls();
  c.trigger = [](int32_t) {};
  c.instance_create = [](SoundHandle* out, int32_t) { *out = kNullSoundHandle; };
  c.set_params = [](SoundHandle) {};
  c.command7 = [](SoundHandle) {};
  c.command14 = [](SoundHandle, const char*) {};
}

void BM_PlateRebuild(benchmark::State& st) {
  gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  render_device_caches_reset();
  render_device_setup_reset();
  gpu_heap().config = {0x400000, 0x2000000, 0, 0};
  if (!render_device_setup()) {
    st.SkipWithError("device set-up failed");
    return;
  }
  quiet_sounds();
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
  render_set_targets(0, nullptr, nullptr);
  ColourSurface* c = frame_colour_surface();
  DepthSurface* z = frame_depth_surface();
  colour_surface_destroy(&c);
  depth_surface_destroy(&z);
  render_device_setup_reset();
  gpu_frame_ring_release();
  gpu_heap_shutdown(gpu_heap());
}
BENCHMARK(BM_PlateRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
