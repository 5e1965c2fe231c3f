// Per-frame cost of a full draw-command pool on the recording device: 3,300
// quads recorded with a transform, put in sort-key order and drawn in
// batches. The quads use four textures over eight sort keys, so the frame
// has a few hundred batches, as a busy menu does; a second case clips every
// quad to a region.
#include <benchmark/benchmark.h>

#include "bench/bench_device.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/device_setup.h"
#include "render/loader/draw_pools.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/api/render_api.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

struct Device {
  Device() {
    dev->set_recording(false);
    ok = bench::device_setup();
    for (int i = 0; i < 4; ++i) {
      textures[i].serial = uint32_t(100 + i);
      render_state_init(&states[i]);
      render_state_set_program(&states[i], &built_in_shader_objects()[39]);
      render_state_set_texture(&states[i], &textures[i]);
    }
    draw_pools_clear();
  }
  ~Device() {
    draw_pools_clear();
    bench::device_release();
  }
  gfx::ScopedNullBackend dev;
  Texture textures[4];
  RenderState states[4];
  bool ok = false;
};

void ui_frame(Device& d, bool clipped) {
  static const Vec4 colour{1, 1, 1, 1};
  Mat44 m;
  mat44_identity(&m);
  ClipRegion clip;
  clip.rect[0] = 100, clip.rect[1] = 100, clip.rect[2] = 900, clip.rect[3] = 600;
  gpu_frame_begin();
  draw_pools_frame_reset();
  draw_recording_begin();
  draw_set_clip_regions(clipped ? 1 : 0, &clip);
  for (int i = 0; i < kDrawPoolCapacity; ++i) {
    m.m[3][0] = float(i % 64) * 16.0f;
    m.m[3][1] = float(i / 64) * 12.0f;
    draw_set_transform(&m);
    draw_set_sort_key(i % 8);
    draw_pool_append_command(0, 0, 14, 10, 0, 0, 1, 1, &colour, &colour, &d.states[(i / 400) % 4]);
  }
  draw_set_transform(nullptr);
  draw_set_clip_regions(0, nullptr);
  draw_recording_end();
  draw_pools_render();
  draw_pools_flip();
  gpu_frame_end();
}

void BM_FullPoolFrame(benchmark::State& st) {
  Device d;
  if (!d.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  const bool clipped = st.range(0) != 0;
  for (auto _ : st) ui_frame(d, clipped);
  st.counters["quads"] = kDrawPoolCapacity;
  st.counters["batches"] = double(draw_command_pools()[0].slot_cursor);
}
BENCHMARK(BM_FullPoolFrame)->Arg(0)->Arg(1)->ArgName("clipped")->Unit(benchmark::kMicrosecond);

}  // namespace
