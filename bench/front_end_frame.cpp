// One front-end frame on the recording device: the action table's step
// (camera, grid, scene, plate and the current action), then the main
// menu's carousel placing its eight entries, turning one slot every
// quarter of a second.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "front_sounds.h"
#include "frontend/model/carousel.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "render/device/gpu_ring.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_page.h"

namespace {
using namespace vantor;

void BM_FrontEndFrame(benchmark::State& st) {
  bench::RecordingDevice device;
  if (!device.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  bench::quiet_front_sounds();
  front_setup(&action_state);
  action_table_invoke(&action_state, 1, nullptr);
  ElementParams params;
  element_params_init(&params, 0, 201);
  auto* screen = new UiCarouselScreen(0, &params, 380.0f);
  element_params_destroy(&params);
  for (int i = 0; i < 8; ++i) screen->add_item(1, "ENTRY", nullptr, nullptr, 0, 1, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  constexpr float kFrame = 1.0f / 60.0f;
  int frame = 0;
  for (auto _ : st) {
    gpu_frame_begin();
    frame_begin();
    action_table_step(&action_state, kFrame);
    if (++frame % 15 == 0) screen->select_next();
    screen->update(kFrame);
    benchmark::DoNotOptimize(carousel_turn_amount);
    frame_end_present();
    gpu_frame_end();
  }
  screen->destroy(1);
  action_table_invoke(&action_state, 0, nullptr);
  action_table_destroy(&action_state);
  front_state_release(&front_state_record);
  menu_scene_destroy_global();
  menu_camera_destroy_global();
  menu_object_destroy_global();
  front_sound_calls_reset();
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
