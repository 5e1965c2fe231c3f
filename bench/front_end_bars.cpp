// Per-frame cost of a front-end frame with both bars of the panel host up, a
// title turning in (a new title every turn's length) and a page of animated
// elements (spins, swings, pulses, tilts and centred wobbles), on the
// recording device: the UI update, the stages and one UI draw pass.
#include <benchmark/benchmark.h>

#include "bench/bench_device.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/render_api.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/loader/draw_pools.h"
#include "ui/animation/stage_transitions.h"
#include "ui/animation/ui_animator.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/ui_frame.h"
#include "ui/widgets/ui_stack.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kAnimated = 40;

struct Front {
  Front() {
    dev->set_recording(false);
    ok = bench::device_setup();
    ui_setup();
    host = ui_panel_host_get();
    ui_panel_host_show(host, 0);
    step();
    ui_header_bar_set_subtitle(host->header_bar, "SUBTITLE", 0);
    UiHeaderDescription d;
    str_copy_trunc128(d.first, "DESCRIPTION");
    d.kind = 2;
    ui_header_bar_show_description(host->header_bar, &d, 0);
    ui_panel_host_set_footer_mode(host, 1);
    // A page of boxes, each driven by one animator of every kind in turn.
    auto* page = new UiLayer;
    for (int i = 0; i < kAnimated; ++i) {
      auto* box = ui_spacer_create(32.0f, 32.0f);
      ui_element_set_position(box, float(i % 10) * 100.0f, float(i / 10) * 100.0f + 150.0f, 0.0f);
      page->add_child(box);
      UiElement* animator = nullptr;
      switch (i % 5) {
        case 0: {
          auto* a = new UiSpinAnimator;
          ui_spin_animator_set_target(a, box);
          animator = a;
          break;
        }
        case 1: {
          auto* a = new UiSwingAnimator;
          ui_swing_animator_set_target(a, box);
          animator = a;
          break;
        }
        case 2: {
          auto* a = new UiPulseAnimator;
          ui_pulse_animator_set_target(a, box);
          pulses.push_back(a);
          animator = a;
          break;
        }
        case 3: {
          auto* a = new UiTiltAnimator;
          ui_tilt_animator_set_target(a, box);
          animator = a;
          break;
        }
        default: {
          auto* a = new UiAnimator;
          ui_animator_set_target(a, box, 40.0f, 40.0f);
          animator = a;
          break;
        }
      }
      page->add_child(animator);
    }
    ui_stage_show(page, ui_new_element_c());
    step();
  }
  ~Front() {
    ui_teardown();
    bench::device_release();
  }
  static void step() {
    ui_step_begin();
    ui_frame_update(kStep);
    ui_step_end();
  }
  // Every turn's length a new title turns in and the pulses start again.
  void frame() {
    if (frames++ % int(uc_turn_frames) == 0) {
      ui_header_bar_set_title(host->header_bar, (frames / int(uc_turn_frames)) % 2 ? "FIRST" : "SECOND", 1);
      for (UiPulseAnimator* p : pulses) ui_pulse_animator_restart(p);
    }
    step();
  }
  gfx::ScopedNullBackend dev;
  bool ok = false;
  UiPanelHost* host = nullptr;
  std::vector<UiPulseAnimator*> pulses;
  int frames = 0;
  const float uc_turn_frames = ui_constants::kTurnDuration / kStep + 1.0f;
};

void BM_FrontEndBarsUpdate(benchmark::State& st) {
  Front f;
  for (auto _ : st) f.frame();
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_FrontEndBarsUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrontEndBarsFrame(benchmark::State& st) {
  Front f;
  if (!f.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  for (auto _ : st) {
    f.frame();
    gpu_frame_begin();
    draw_pools_frame_reset();
    ui_render_layers_b();
    draw_pools_flip();
    gpu_frame_end();
  }
}
BENCHMARK(BM_FrontEndBarsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
