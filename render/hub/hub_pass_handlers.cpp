#include "render/hub/hub_pass_handlers.h"

#include "render/api/render_objects.h"
#include "render/api/scene_view.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/pass_driver.h"
#include "render/scene/scene_drawables.h"
#include "render/scene/scene_mode.h"

namespace vantor {

namespace {
bool g_play_frame_before = false;
}  // namespace

void hub_frame_start() {
  render_objects_flush_removals();
  // Play makes its instances anew every frame. The first frame after play
  // starts with none too: else the last play frame's models (the
  // participant's glowing shape) stay lit in front of the menus.
  const bool play = scene_mode_get() == kPlaySceneMode;
  if (play || g_play_frame_before) instance_sets_reset_all();
  g_play_frame_before = play;
}

// The frame's start (hub_frame_start) comes before the world fills the
// batches and sets, ahead of the passes: pass 0's row has nothing left.
uint32_t hub_pass0_handler(uint32_t) { return 0; }

// A one-frame request counts the play's scene pass as drawn.
uint32_t hub_pass3_handler_c(uint32_t) { return hub_frame_flag != 0 ? 1 : 0; }

// The UI batches are the frame sequence's screen batch stage
// (hub_screen_batches_draw): this row draws nothing of its own.
uint32_t hub_pass7_handler(uint32_t) { return 0; }

namespace {
uint32_t scene_drawable_passes() {
  SceneView* scene = scene_view_existing();
  billboard_pass_setup(scene);
  scene_drawables_draw(scene);
  return 1;
}
}  // namespace

uint32_t hub_pass3_handler_a(uint32_t) { return scene_drawable_passes(); }

uint32_t hub_pass3_handler_b(uint32_t) { return scene_drawable_passes(); }

}  // namespace vantor
