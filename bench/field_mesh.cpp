// Per-frame cost of the field mesh on the recording device: one frame's fill
// of its three buffers and its draw, for a sphere of a few thousand points
// (four subdivisions: 2,562 points, 7,680 links, 5,120 triangles), in wide
// and thin line mode.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "data/formats/data_arena.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/scene_shape_build.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/play/play_source.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"
#include "render/resources/scene_params.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"
#include "shapes/shaped_kind_icosphere.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

constexpr uint32_t kLevels = 4;

// The scene block of mode 0 and its style, as loaded data.
class Scene : public RenderPlaySource {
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
  for (auto _ : st) {
    gpu_frame_begin();
    field_mesh_fill(&field_mesh_owner, false);
    field_mesh_draw(&field_mesh_owner);
    gpu_frame_end();
  }
  if (field_mesh.rebuild_requested) st.SkipWithError("a buffer did not hold the mesh");
  st.counters["points"] = double(field_mesh.point_count);
  st.counters["links"] = double(field_mesh.link_count);
  field_mesh_release();
  scene_shape_maker_set(nullptr);
  render_play_source_set(nullptr);
}
BENCHMARK(BM_FieldMeshFillAndDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
