// Per-frame cost of the instanced drawing of model parts on the recording
// device: submitting many instances of a few registered parts and drawing
// them with the edge, face and repeated edge passes.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_device.h"
#include "core/bases/object_definition.h"
#include "kiln/gfx/null_backend.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_draw.h"
#include "render/instancing/instanced_mesh.h"
#include "render/instancing/model_parts.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

// A part of n edges around a ring and n - 2 faces fanned from its first point.
DefinitionPart ring_part(const char* name, uint32_t n) {
  DefinitionPart p;
  p.name = name;
  p.position_count = n;
  p.positions = new float[n][3];
  for (uint32_t i = 0; i < n; ++i) {
    p.positions[i][0] = float(i % 3);
    p.positions[i][1] = float(i / 3);
    p.positions[i][2] = 0.0f;
  }
  p.colour_count = 1;
  p.colours = new float[1][4]{{1.0f, 0.5f, 0.25f, 1.0f}};
  p.line_count = n;
  p.lines = new DefinitionLine[n];
  for (uint32_t j = 0; j < n; ++j) p.lines[j] = DefinitionLine{j, (j + 1) % n, 0, 0};
  p.triangle_count = n - 2;
  p.triangles = new DefinitionTriangle[n - 2];
  for (uint32_t j = 0; j + 2 < n; ++j) {
    p.triangles[j].position_a = 0;
    p.triangles[j].position_b = j + 1;
    p.triangles[j].position_c = j + 2;
  }
  return p;
}

class Device : public bench::RecordingDevice {
 public:
  Device() : RecordingDevice() {}
  ~Device() override {
    instance_sets_clear();
    instanced_meshes_clear();
  }
};

// Three parts of a kind, two in the first list and one tagged, registered
// for instancing.
void bench_model_register(ObjectDefinition* model) {
  model->name = "bench";
  model->parts.push_back(ring_part("hull", 12));
  model->parts.push_back(ring_part("fin", 5));
  model->tagged_parts.push_back(ring_part("glow", 4));
  static const struct {
    const char* name;
  } kind{"kind13"};
  instanced_part_register(model, &kind);
}

// n instances of each of the model's parts, on a grid forty wide.
std::vector<InstanceRecord> bench_records(const ObjectDefinition& model, int n) {
  std::vector<InstanceRecord> records;
  for (int i = 0; i < n; ++i) {
    for (const auto* list : {&model.parts, &model.tagged_parts}) {
      for (const DefinitionPart& part : *list) {
        InstanceRecord r;
        r.part = &part;
        r.scale = Vec4{1, 1, 1, 1};
        mat44_identity(&r.matrix);
        r.matrix.m[3][0] = float(i % 40);
        r.matrix.m[3][1] = float(i / 40);
        r.edge_vector = r.face_vector = Vec4{1, 1, 1, 1};
        r.width_factor = 1.0f;
        records.push_back(r);
      }
    }
  }
  return records;
}

// range(0) instances of each of three parts a frame.
void BM_SubmitAndDraw(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  ObjectDefinition model;
  bench_model_register(&model);
  const std::vector<InstanceRecord> records = bench_records(model, int(st.range(0)));
  for (auto _ : st) {
    instance_sets_reset_all();
    for (const InstanceRecord& r : records) instance_submit(&r);
    instanced_draw_frame();
    frame_parity_flip();
  }
  st.counters["instances/frame"] = double(records.size());
  definition_free_arrays(&model);
}
BENCHMARK(BM_SubmitAndDraw)->Arg(46)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The passes alone over one frame's sets of range(0) instances of each part:
// the draw reads the sets and leaves them as they are.
void BM_DrawFrame(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  ObjectDefinition model;
  bench_model_register(&model);
  instance_sets_reset_all();
  for (const InstanceRecord& r : bench_records(model, int(st.range(0)))) instance_submit(&r);
  for (auto _ : st) instanced_draw_frame();
  definition_free_arrays(&model);
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(46)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

// One full batch's matrices and vectors to the recording device, as each
// batch of the first edge pass uploads them.
void BM_BatchUpload(benchmark::State& st) {
  gfx::ScopedNullBackend dev;
  dev->set_recording(false);
  std::vector<float> block(4 * 4 * 46, 1.0f);
  for (auto _ : st) {
    gfx::d3d_set_vertex_shader_constants(16, block.data(), 4 * 46);
    gfx::d3d_set_vertex_shader_constants(200, block.data(), 48);
    benchmark::DoNotOptimize(dev->state().vs_dirty);
  }
}
BENCHMARK(BM_BatchUpload);

}  // namespace
