// Per-frame cost of the front-end scene on the recording device: one
// scene_update of the view and the scene's overlay, prop and attachment
// draw handlers, for a scene like the sample's default one (an overlay and
// two lists of two props whose resource is built) with a running envelope
// and a few line items aged every frame.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "data/formats/data_arena.h"
#include "render/api/buffers.h"
#include "render/api/scene_items.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_props.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/device/gpu_ring.h"
#include "render/device/shader_object.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/resources/constants.h"
#include "render/resources/field_mesh.h"
#include "render/resources/scene_params.h"
#include "render/resources/shape_cache.h"
#include "render/scene/render_scene.h"

namespace {
using namespace vantor;

class Scene : public AbsentRenderPlaySource {
 public:
  Scene() : previous_(data_arena_get()) {
    arena_.slots.resize(3);
    data_arena_set(&arena_);
    overlay_.width = 600.0f;
    overlay_.height = 400.0f;
    overlay_.centre[2] = 200.0f;
    def_.resource_name = "bench_prop";
    def_.resource_file = "shapes/bench_prop.xml";
    arena_.slots[0].data = &overlay_;
    arena_.slots[1].data = &def_;
    arena_.slots[2].data = &block_;
    block_.quad_style = DataHandle{1, 1, 0};
    for (PropItem& p : props_) {
      p.def = DataHandle{2, 1, 0};
      p.scale[0] = p.scale[1] = p.scale[2] = 30.0f;
    }
    block_.props[0] = DataArray{&props_[0], 2};
    block_.props[1] = DataArray{&props_[2], 2};
    handle_ = DataHandle{3, 1, 0};
  }
  ~Scene() override { data_arena_set(previous_); }
  const DataHandle* scene_default_handle() override { return &handle_; }
  const DataHandle* field_render_handle() override { return &handle_; }

 private:
  DataArena arena_;
  DataArena* previous_;
  SceneOverlayParams overlay_;
  PropItemDef def_;
  PropItem props_[4];
  FieldRenderRecord block_;
  DataHandle handle_;
};

void BM_FrontSceneUpdateAndDraw(benchmark::State& st) {
  bench::RecordingDevice device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Scene scene;
  render_play_source_set(&scene);
  scene_mode = 0;
  ShapeResourceCache& cache = shape_resource_cache();
  cache.files["bench_prop"] = "shapes/bench_prop.xml";
  ShapeRenderSettings settings;
  settings.shader = &built_in_shader_objects()[24];
  cache.settings["bench_prop"] = settings;
  cache.sets["shapes/bench_prop.xml"].state = resource_constants::kStateLoaded;
  SceneView view;
  gpu_frame_begin();
  scene_overlay_build(&view);
  scene_props_create(&view);
  gpu_frame_end();
  if (!view.overlay_buffer || view.prop_counts[1] != 2) st.SkipWithError("the scene was not built");
  scene_overlay_refresh_enabled = 1;
  Mat44 m;
  mat44_identity(&m);
  const float colour[4] = {1, 1, 1, 1};
  const Vec4 dir{0, 1, 0, 0};
  int frame = 0;
  for (auto _ : st) {
    // A fresh effect and a line item now and then, so both stay busy.
    if (frame++ % 60 == 0) {
      const SceneCommand c{7, {0, 0, 0, 1}};
      scene_command_apply(&view, &c);
      scene_spawn_line_item(&view, &m, colour, &dir, 1.0f, 1.0f, 1.0f);
    }
    gpu_frame_begin();
    scene_update(&view, 1.0f / 60.0f);
    benchmark::DoNotOptimize(scene_props0_draw_handler(0));
    benchmark::DoNotOptimize(scene_props1_draw_handler(0));
    scene_camera_quad_draw(&view);
    gpu_frame_end();
  }
  st.counters["items"] = double(view.active_items.size());
  scene_overlay_refresh_enabled = 0;
  scene_items_release_all(&view);
  scene_props_release(&view);
  vertex_buffer_destroy(&view.overlay_buffer);
  scene_view_teardown(&view);
  shape_resource_cache_reset(&cache);
  field_mesh_release();
  render_play_source_set(nullptr);
}
BENCHMARK(BM_FrontSceneUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
