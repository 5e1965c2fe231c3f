// One frame of the drawing hub's item collector on the recording device:
// a few hundred marker requests of the four kinds spread over the screen
// (the collector keeps at most its pool's 99 and makes room by eviction),
// the update that ages them and removes the expired ones, and the layered
// draw that places each on the screen grid and builds its billboard.
#include <benchmark/benchmark.h>

#include "bench/bench_device.h"
#include "render/api/buffers.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/projection.h"
#include "render/hub/billboards.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"

namespace {
using namespace vantor;
namespace cc = camera_constants;

const ItemKeyFrame kTrack[3] = {
    {0.0f, {1, 1, 1}, {1, 1, 1}, 1.0f, 0.0f},
    {0.05f, {1.5f, 1.5f, 1}, {1, 0.5f, 1}, 1.0f, 0.5f},
    {0.1f, {0.5f, 0.5f, 1}, {0.5f, 1, 0.5f}, 0.5f, 1.0f},
};

void BM_HubCollectorFrame(benchmark::State& state) {
  bench::RecordingDevice device;
  if (!device.ok) return state.SkipWithError("device set-up failed");
  mat44_identity(&camera_world_matrix);
  mat44_identity(&render_view_matrix);
  HubItemCollector* c = hub_collector_construct();
  if (c == nullptr) return state.SkipWithError("no collector");
  c->quad_buffer = vertex_buffer_create(cc::kItemQuadBufferBytes, cc::kItemQuadFormat, cc::kItemQuadUsage);
  c->staging = new uint8_t[cc::kItemQuadBufferBytes];
  c->layered_grid = new ScreenGrid();
  c->main_grid = new ScreenGrid();

  KeyedItemStyle keyed;
  keyed.keys = kTrack;
  keyed.key_count = 3;
  keyed.lifetime = -1.0f;
  keyed.texture_name = cc::kNoTextureName;
  ShaderItemStyle shader;
  AgedShaderItemStyle aged;
  PulseItemStyle pulse;
  pulse.ramp_rate = 2.0f;
  pulse.wobble_rate = 12.0f;
  pulse.ramp_end = 1.0f;
  const HubItemStyle* styles[4] = {&keyed, &shader, &aged, &pulse};
  for (HubItemStyle* s : {static_cast<HubItemStyle*>(&shader), static_cast<HubItemStyle*>(&aged),
                          static_cast<HubItemStyle*>(&pulse)})
    s->lifetime = 0.1f;
  const int requests = int(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < requests; ++i) {
      // Spread over the screen, drifting a little every frame.
      const Vec4 at{float((i * 37 + frame) % 200) * 0.01f - 1.0f, float((i * 53) % 200) * 0.01f - 1.0f, 0.5f, 1.0f};
      hub_collector_add(c, at, styles[i % 4], 1, 1);
    }
    hub_collector_update(c, 1.0f / 60.0f, false);
    benchmark::DoNotOptimize(hub_collector_draw_layered(c, 3));
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * requests);
  state.counters["alive"] = double(c->item_count);
  hub_collector_destroy(c);
  delete c;
}
// 2,000: two markers each of a thousand entities, as a busy play asks.
BENCHMARK(BM_HubCollectorFrame)->Arg(100)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
