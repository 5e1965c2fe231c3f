// One frame's render objects and effect pass with full lists, on the
// recording device without its log: every live render object's quad
// emitted into its name's batch and each batch drawn (cost per frame), and
// the effect pass moving and writing a buffer's worth of burst nodes with
// their links, then drawing both buffers (cost per frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "platform/maths/random.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/api/scene_setup.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"

namespace {
using namespace vantor;

class Source final : public AbsentRenderPlaySource {
 public:
  void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    out->insert(out->end(), parts.begin(), parts.end());
  }
  const EffectDefinitionBlock* effect_definition_find(const char* name) override {
    return std::string(name) == "effect05" ? &block : nullptr;
  }
  const EffectScatterParams* params_link128_link80_get() override { return &scatter; }
  const EffectBurstParams* params_link128_link88_get() override { return &burst; }

  std::vector<const RenderObjectDef*> parts;
  EffectDefinitionBlock block{"effect05", 0, 12.0f, {0.3f, 1.0f, 0.3f}};
  EffectScatterParams scatter{24, 3, 0.5f, 0.5f, 1.0f, 0.6f, 0.6f, 1.0f, 1.0f, 1.5f, 0.5f};
  // A life far past the run: every object stays for every frame.
  EffectBurstParams burst{32, 3, 1.0f, 1.0f, 0.5f, 1.0e9f, 10.0f, 30.0f, 0.1f, 1.0f, 0.6f, 1.0f, 2.0f, 0.5f};
};

void BM_RenderObjectsFrame(benchmark::State& state) {
  bench::RecordingDevice device;
  if (!device.ok) {
    state.SkipWithError("no device");
    return;
  }
  Source source;
  RenderObjectDef a, b;
  a.resource_name = "part_a";
  b.resource_name = "part_b";
  source.parts = {&a, &b};
  render_play_source_set(&source);
  render_batch_table_build();
  for (uint32_t i = 0; i < render_objects_max; ++i) {
    RenderObject* o = render_object_create(i % 2 ? &a : &b);
    o->half_width = o->half_height = 1.0f;
    o->matrix.m[3][0] = float(i);
  }
  for (auto _ : state) {
    gpu_frame_begin();
    benchmark::DoNotOptimize(render_objects_draw_handler(0));
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(render_objects_live_count()));
  render_objects_release_all();
  render_batch_table_clear();
  render_play_source_set(nullptr);
}
BENCHMARK(BM_RenderObjectsFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectPassFrame(benchmark::State& state) {
  bench::RecordingDevice device;
  if (!device.ok) {
    state.SkipWithError("no device");
    return;
  }
  Source source;
  render_play_source_set(&source);
  mt19937_seed(&game_random(), 1);
  scene_level_setting = 1.0f;
  effect_templates_release();
  effect_templates_build();
  Mat44 at;
  mat44_identity(&at);
  const Vec4 up{0.0f, 0.0f, 1.0f, 0.0f};
  const size_t per_object = effect_template_table[5].second.nodes.size();
  // As many bursts as fill the node buffer.
  for (size_t nodes = 0; per_object > 0 && nodes + per_object <= effect_node_quads_max; nodes += per_object)
    (void)effect_object_spawn(5, &at, &up);
  for (auto _ : state) {
    gpu_frame_begin();
    effect_objects_update(1.0f / 60.0f);
    effect_quads_draw();
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(effect_node_quad_count + effect_link_quad_count));
  effect_objects_release_all();
  effect_templates_release();
  render_play_source_set(nullptr);
}
BENCHMARK(BM_EffectPassFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
