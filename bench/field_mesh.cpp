// Per-frame cost of the field mesh on the recording device: one frame's fill
// of its three buffers and its draw, for a sphere of a few thousand points
// (four subdivisions: 2,562 points, 7,680 links, 5,120 triangles), in wide
// and thin line mode, its chunks spread over the render-pass workers as in
// the title, and on the calling thread alone (the time is the wall time,
// the CPU time every thread's).
// And one box-lattice mesh build of the rounded pyramid
// (kind 8) and the rounded double pyramid (kind 18) of the sample's size,
// and one ring mesh build of the sample's sphere field.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "data/formats/data_arena.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/scene_shape_build.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/passes/render_workers.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"
#include "render/resources/scene_params.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"
#include "shapes/mesh_records.h"
#include "shapes/kinds/shaped_kind18.h"
#include "shapes/kinds/shaped_kind2.h"
#include "shapes/kinds/shaped_kind8.h"
#include "shapes/kinds/shaped_kind_icosphere.h"
#include "tools/sample_fields.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

constexpr uint32_t kLevels = 4;

// The scene block of mode 0 and its style, as loaded data.
class Scene : public AbsentRenderPlaySource {
 public:
  Scene() : previous_(data_arena_get()) {
    arena_.slots.resize(2);
    data_arena_set(&arena_);
    style_.size = 100.0f;
    style_.link_intensity = 1.0f;
    style_.link_half_width = 1.0f;
    style_.point_size = 2.0f;
    arena_.slots[0].data = &style_;
    arena_.slots[1].data = &block_;
    block_.field_mesh_style = DataHandle{1, 1, 0};
    handle_ = DataHandle{2, 1, 0};
  }
  ~Scene() override { data_arena_set(previous_); }
  const DataHandle* scene_default_handle() override { return &handle_; }

 private:
  DataArena arena_;
  DataArena* previous_;
  FieldMeshStyle style_;
  FieldRenderRecord block_;
  DataHandle handle_;
};

class Device : public bench::RecordingDevice {
 public:
  Device() : RecordingDevice() {}
  ~Device() override {
    field_mesh_release();
  }
};

void BM_FieldMeshFillAndDraw(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Scene scene;
  render_play_source_set(&scene);
  scene_mode = 0;
  field_mesh_wide_lines = uint8_t(st.range(0));
  field_mesh_refill_each_frame = 1;
  scene_shape_maker_set([](int32_t, float size) -> ShapedKind* { return new ShapedKindIcosphere(kLevels, size); });
  gpu_frame_begin();
  scene_shape_mesh_build(&field_mesh_owner);
  gpu_frame_end();
  if (field_mesh.point_count != int32_t(icosphere_part_count(kLevels))) st.SkipWithError("no mesh was built");
  // Links shown in both modes (a thin build leaves the setting as it was).
  field_mesh_owner.links_shown = 1;
  // Started as the content start-up starts them.
  render_workers_start();
  render_workers_enabled = uint8_t(st.range(1));
  for (auto _ : st) {
    gpu_frame_begin();
    field_mesh_fill(&field_mesh_owner, false);
    field_mesh_draw(&field_mesh_owner);
    gpu_frame_end();
  }
  if (field_mesh.rebuild_requested) st.SkipWithError("a buffer did not hold the mesh");
  st.counters["points"] = double(field_mesh.point_count);
  st.counters["links"] = double(field_mesh.link_count);
  render_workers_stop();
  render_workers_enabled = 1;
  field_mesh_release();
  scene_shape_maker_set(nullptr);
  render_play_source_set(nullptr);
}
BENCHMARK(BM_FieldMeshFillAndDraw)
    ->ArgNames({"wide", "spread"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// One mesh build and its release a round; the point count as a counter.
void measure_mesh_builds(benchmark::State& st, ShapedKind& shape) {
  int32_t points = 0;
  for (auto _ : st) {
    ShapePartRecord* records = nullptr;
    ShapeLinkRecord* links = nullptr;
    ShapeQuadRecord* cells = nullptr;
    ShapeTriangleRecord* triangles = nullptr;
    int32_t nl = 0, nt = 0, nc = 0;
    shape.build_mesh(&records, &links, &triangles, &cells, &points, &nl, &nt, &nc, false);
    benchmark::DoNotOptimize(records);
    mesh_arrays_free(records, links, cells);
  }
  st.counters["points"] = double(points);
}

// Half extents 10, 6 and 4, rounding 1, at the play's spacing of 4 and at 1
// (a denser lattice).
void BM_BoxLatticeBuild(benchmark::State& st) {
  KindDefinition d;
  d.kind = uint32_t(st.range(0));
  const float values[4] = {10.0f, 6.0f, 4.0f, 1.0f};
  for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
  const float spacing = float(st.range(1));
  ShapedKind8 pyramid(&d, spacing);
  ShapedKind18 diamond(&d, spacing);
  ShapedKind& shape = d.kind == 8 ? static_cast<ShapedKind&>(pyramid) : diamond;
  measure_mesh_builds(st, shape);
}
BENCHMARK(BM_BoxLatticeBuild)->Args({8, 4})->Args({8, 1})->Args({18, 4})->Args({18, 1})->Unit(benchmark::kMicrosecond);

// The sample's sphere field, the largest mesh of the other sample kinds at
// the play's spacing (and at 1).
void BM_SampleSphereMeshBuild(benchmark::State& st) {
  KindDefinition d;
  for (const tools::SampleFieldDefinition& sample : tools::sample_field_definitions())
    if (sample.name == "sphere2") {
      d.kind = sample.kind;
      for (size_t i = 0; i < sample.values.size(); ++i) d.kind_values[i] = sample.values[i];
    }
  ShapedKind2 sphere(&d, float(st.range(0)));
  measure_mesh_builds(st, sphere);
}
BENCHMARK(BM_SampleSphereMeshBuild)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
