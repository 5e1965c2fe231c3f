// One frame of path ribbons on the recording device: a kind B ribbon's
// update and strip fill over a smoothed path of 50 points, and a base
// ribbon's travelling strip over the same path.
#include <benchmark/benchmark.h>

#include "kiln/gfx/null_backend.h"
#include "platform/maths/random.h"
#include "render/api/render_api.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/ribbons/path_ribbon.h"

namespace {
using namespace vantor;
namespace gfx = kiln::gfx;

template <class Ribbon>
void run_frames(benchmark::State& st, Ribbon& r) {
  gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  render_device_caches_reset();
  gpu_heap().config = {0x400000, 0x1000000, 0, 0};
  if (!gpu_heap_init() || !gpu_frame_ring_init()) {
    st.SkipWithError("GPU memory set-up failed");
    return;
  }
  runtime_srand(1);
  RibbonPath own;
  if (r.path == nullptr) r.path = &own;
  r.smooth = 1;
  for (int i = 0; i < 8; ++i) {
    const Vec4 p{float(i), float(i % 3), 0.0f, 0.0f};
    ribbon_add_point(&r, &p, 1.0f);
  }
  ribbon_finish_path(&r);
  r.prepare(uint32_t(r.path->points.size()));
  for (auto _ : st) {
    gpu_frame_begin();
    benchmark::DoNotOptimize(r.update(1.0f / 60.0f));
    gpu_frame_end();
    r.head = 0.5f;
    r.wait_timer = 0.0f;
    r.finished = 0;
  }
  st.counters["points"] = double(r.path->points.size());
  vertex_buffer_holder_release(&r.own_slot.ref.buffer);
  gpu_frame_ring_release();
  gpu_heap_shutdown(gpu_heap());
}

void BM_RibbonKindBUpdate(benchmark::State& st) {
  PathRibbonB r;
  r.life_left = 1e9f;
  run_frames(st, r);
}
BENCHMARK(BM_RibbonKindBUpdate);

void BM_RibbonTravellingStrip(benchmark::State& st) {
  PathRibbon r;
  r.length = 0.5f;
  r.speed = 0.0f;
  run_frames(st, r);
}
BENCHMARK(BM_RibbonTravellingStrip);

}  // namespace
