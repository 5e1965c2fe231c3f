// One frame of the play-field mesh of the sample's rounded box (kind 5, as
// the play makes it) on the recording device: the main-side pass over a
// world of 40 entities, then the node and geometry passes, inline on the
// main thread (which runs them twice) and on the two render-pass workers.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_device.h"
#include "game/play/play_constants.h"
#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "tests/render/mesh_fixture.h"
#include "tools/sample_fields.h"

namespace {
using namespace vantor;

// A running play with 40 entities over the field, every one a grid item.
class World : public AbsentRenderPlaySource {
 public:
  World() {
    for (int i = 0; i < 40; ++i) {
      FieldObjectView o;
      o.position = Vec4{float(i % 10) * 2.0f - 9.0f, float(i / 10) * 3.0f - 5.0f, 4.0f, 1.0f};
      o.position_copy = o.position;
      o.radius = 1.0f;
      o.type_number = 9;
      o.colour[0] = 1.0f;
      entities.push_back(o);
    }
  }
  uint8_t play_phase_is_running(uint8_t) override { return 1; }
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {
    if (list != FieldObjectList::Entities) return;
    for (const FieldObjectView& o : entities)
      if (!visitor.visit(o)) return;
  }
  std::vector<FieldObjectView> entities;
};

template <typename Block>
void fill(Block* block, const std::vector<float>& values) {
  std::memcpy(reinterpret_cast<uint8_t*>(block) + 4, values.data(), values.size() * sizeof(float));
}

void BM_PlayFieldMeshFrame(benchmark::State& state) {
  bench::RecordingDevice device;
  if (!device.ok) return state.SkipWithError("device set-up failed");
  testing::FieldColourBlocks blocks;
  const tools::SampleFieldStyle style = tools::sample_field_style();
  fill(&blocks.colour_a, style.colour_a);
  fill(&blocks.colour_b, style.colour_b);
  fill(&blocks.node_style, style.node_style);
  KindDefinition definition;
  definition.kind = 5;
  const std::vector<float>& values = tools::sample_field_definitions()[3].values;
  for (size_t i = 0; i < values.size(); ++i) definition.kind_values[i] = values[i];
  ShapedKind* field = create_kind(&definition, play_constants::kFieldScale);
  if (!field) return state.SkipWithError("no field");
  World world;
  render_play_source_set(&world);
  play_field_shape = field;
  step_length = 1.0f / 60.0f;
  ribbon_width_scale.store(1.0f);
  mt19937_seed(&game_random(), 1);
  render_workers_enabled = uint8_t(state.range(0));
  render_workers_create();
  play_field_render_setup();
  for (auto _ : state) {
    gpu_frame_begin();
    render_passes_frame(0, 1.0f / 60.0f);
    render_worker_wait_idle();
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
  state.counters["nodes"] = double(mesh_node_count);
  play_field_render_release(1);
  render_workers_stop();
  render_workers_enabled = worker_constants::kRenderWorkersEnabled;
  ribbon_width_scale.store(0.0f);
  play_field_shape = nullptr;
  render_play_source_set(nullptr);
  kind_base_delete(field, 1);
}
// 0: inline, 1: on the two workers.
BENCHMARK(BM_PlayFieldMeshFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
