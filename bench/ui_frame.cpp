// Per-step cost of the widget toolkit on the recording device for a tree
// that fills the manager's lists: the UI update (both frame passes and the
// stages), the flattening of the tree into the draw lists, and one UI draw
// pass that records, orders and renders a quad per element. The mixed tree
// is shaped as the play HUD is: two elements in three bare containers, and a
// quarter of the quads hidden.
#include <benchmark/benchmark.h>

#include "bench/bench_device.h"
#include "kiln/gfx/null_backend.h"
#include "render/loader/draw_pools.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/api/render_api.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "ui/animation/stage_transitions.h"
#include "ui/widgets/ui_frame.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

// The manager's own elements leave room for this many in its lists.
constexpr int kElements = 1950;
constexpr int kFanOut = 10;

class Quad : public UiElement {
 public:
  explicit Quad(const RenderState* state) : state_(state) {}
  void update(float dt) override { spin_ += dt; }
  void draw() override {
    static const Vec4 colour{1, 1, 1, 1};
    draw_set_transform(ui_element_world_matrix(this));
    draw_pool_append_command(0, 0, 8, 8, 0, 0, 1, 1, &colour, &colour, state_);
    draw_set_transform(nullptr);
  }

 private:
  const RenderState* state_;
  float spin_ = 0.0f;
};

struct Toolkit {
  explicit Toolkit(bool mixed = false) {
    dev->set_recording(false);
    ok = bench::device_setup();
    render_state_copy_construct(&state, &render_state_defaults()[1]);
    render_state_set_program(&state, &built_in_shader_objects()[39]);
    ui_setup();
    // A tree of nested groups, ten children each, on the main stage.
    auto* page = new UiLayer;
    std::vector<UiElement*> parents{page};
    for (int i = 0; i < kElements; ++i) {
      const bool quad = !mixed || i % 3 == 0;
      UiElement* q = quad ? new Quad(&state) : new UiElement;
      if (mixed && i % 12 == 0) ui_element_set_visible(q, 0);
      quads += quad && !(mixed && i % 12 == 0);
      ui_element_set_position(q, float(i % 100) * 12.0f, float(i / 100) * 12.0f, 0.0f);
      ui_element_set_depth_offset(q, i % 7);
      parents[size_t(i / kFanOut)]->add_child(q);
      parents.push_back(q);
    }
    ui_stage_show(page, ui_new_element_c());
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  ~Toolkit() {
    ui_teardown();
    bench::device_release();
  }
  gfx::ScopedNullBackend dev;
  RenderState state;
  bool ok = false;
  int quads = 0;  // shown
};

void BM_UiUpdate(benchmark::State& st) {
  Toolkit t;
  for (auto _ : st) {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_UiUpdate)->Unit(benchmark::kMicrosecond);

void BM_UiFlatten(benchmark::State& st) {
  Toolkit t;
  for (auto _ : st) {
    ui_manager_mark_rebuild();
    ui_draw_lists_rebuild();
  }
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_UiFlatten)->Unit(benchmark::kMicrosecond);

void BM_UiDrawPass(benchmark::State& st) {
  Toolkit t(st.range(0) != 0);
  if (!t.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  for (auto _ : st) {
    gpu_frame_begin();
    draw_pools_frame_reset();  // the pass driver's once-a-frame steps
    ui_render_layers_b();
    draw_pools_flip();
    gpu_frame_end();
  }
  st.counters["quads"] = t.quads;
}
BENCHMARK(BM_UiDrawPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiMixedUpdate(benchmark::State& st) {
  Toolkit t(true);
  for (auto _ : st) {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_UiMixedUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
