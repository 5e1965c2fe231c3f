// One frame of the front end's menu scene with a full grid (13 columns of
// rows, single items and 2 x 2 blocks): the cells' step and the full draw
// (tube, grid batches, overlay, tier marks, glow, tags and labels) on the
// recording device.
#include <benchmark/benchmark.h>

#include "bench_device.h"
#include "front_sounds.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/menu_scene/menu_scene_passes.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_records.h"
#include "render/device/gpu_ring.h"

namespace {
using namespace vantor;

PlayItemRecord kDefinition{};  // a level of no kind

void fill_grid(MenuObject* m, int32_t columns, int32_t rows) {
  m->column_count = columns;
  m->row_count = rows;
  m->last_content_row = rows;
  m->mode = 3;
  m->mode_index = 0;
  int32_t id = 0;
  for (int32_t r = rows - 1; r >= 1; r -= 2)
    for (int32_t c = 0; c + 1 < columns; c += 3) {
      // A block every third column pair, singles beside it.
      const int32_t kinds[4][3] = {{c, r, kBlockAnchor}, {c + 1, r, kBlockRight}, {c, r - 1, kBlockUpper},
                                   {c + 1, r - 1, kBlockUpperRight}};
      for (const auto& k : kinds) {
        MenuGridItem& g = m->item_map[k[1] * columns + k[0]];
        g.record = &kDefinition;
        g.element_index = id;
        g.kind = k[2];
      }
      ++id;
      for (int32_t rr : {r, r - 1}) {
        MenuGridItem& g = m->item_map[rr * columns + c + 2];
        g.record = &kDefinition;
        g.element_index = id++;
        g.label = "12";
      }
    }
}

void BM_MenuDrumFrame(benchmark::State& st) {
  bench::RecordingDevice device;
  if (!device.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  bench::quiet_front_sounds();
  ControllerMenuObject grid;
  menu_object = &grid;
  fill_grid(&grid, 13, 24);
  MenuSceneFull scene;
  menu_scene_enter_selected(&scene, 0);
  scene.mode = 3;
  for (auto _ : st) {
    gpu_frame_begin();
    frame_begin();
    menu_scene_update(&scene, 1.0f / 60.0f);
    menu_scene_draw(&scene);
    benchmark::DoNotOptimize(scene.scroll_angle);
    frame_end_present();
    gpu_frame_end();
  }
  menu_scene_release_gpu(&scene);
  menu_object = nullptr;
  front_sound_calls_reset();
}
BENCHMARK(BM_MenuDrumFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
