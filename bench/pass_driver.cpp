// Per-frame cost of the render-pass driver on the recording device: one
// frame of the hub's sixteen rows and its collector's eleven stage records,
// with a few pass lists made dirty every frame so they are sorted again,
// without and with the glow chain.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_device.h"
#include "kiln/gfx/null_backend.h"
#include "render/batches/post_params.h"
#include "render/batches/primitive_batches.h"
#include "render/hub/drawing_hub.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/passes/hub_create.h"
#include "render/passes/named_record.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

// A play source whose hub block names one effect-set description.
class Source : public AbsentRenderPlaySource {
 public:
  HubParamBlock named_block_cached_get() override { return block; }
  HubParamBlock block;
};

uint32_t nothing(uint32_t) { return 0; }

class Device : public bench::RecordingDevice {
 public:
  Device() : RecordingDevice(0x4000000, true) {}
  ~Device() override {
    if (drawing_hub != nullptr) {
      hub_render_release(drawing_hub);
      delete drawing_hub;
      drawing_hub = nullptr;
    }
  }
};

void driver_frames(benchmark::State& st, bool glow) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Source source;
  // The description and its glow record live in a small arena of their own.
  GlowParams glow_record;
  glow_record.prepass[0] = 0.25f;
  glow_record.prepass[1] = 2.0f;
  glow_record.axis1 = glow_record.axis2 = {3.0f, 1.0f, 1.0f};
  ParamSetSource set;
  DataArena arena;
  arena.slots.resize(2);
  arena.slots[0].data = &glow_record;
  arena.slots[1].data = &set;
  DataArena* previous = data_arena_get();
  data_arena_set(&arena);
  if (glow) {
    set.glow_params = DataHandle{1, 1, 0};
    source.block.second = DataHandle{2, 1, 0};
  }
  render_play_source_set(&source);
  hub_create();
  // A few records of other code in passes 3, 5 and 8, whose keys change
  // every frame.
  NamedRecord* moving[3] = {};
  const int passes[3] = {3, 5, 8};
  for (int i = 0; i < 3; ++i) {
    NamedRecord r;
    named_record_init(&r, ("bench " + std::to_string(i)).c_str());
    named_record_set_mode(&r, passes[i]);
    r.handler = &nothing;
    moving[i] = named_record_create(drawing_hub, r);
  }
  int32_t key = 0;
  for (auto _ : st) {
    for (NamedRecord* r : moving) named_record_store_value(r, (key++ * 7) % 20);
    gpu_frame_begin();
    frame_begin();
    pass_driver_hook(1);
    frame_end_present();
    gpu_frame_end();
  }
  render_play_source_set(nullptr);
  data_arena_set(previous);
}

void BM_DriverFrame(benchmark::State& st) { driver_frames(st, false); }
BENCHMARK(BM_DriverFrame)->Unit(benchmark::kMicrosecond);

void BM_DriverFrameWithGlow(benchmark::State& st) { driver_frames(st, true); }
BENCHMARK(BM_DriverFrameWithGlow)->Unit(benchmark::kMicrosecond);

}  // namespace
