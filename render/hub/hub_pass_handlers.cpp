#include "render/hub/hub_pass_handlers.h"

#include "render/api/render_objects.h"
#include "render/api/scene_view.h"
#include "render/instancing/instance_sets.h"
#include "render/passes/pass_driver.h"
#include "render/scene/scene_drawables.h"
#include "render/scene/scene_mode.h"

namespace vantor {

void hub_frame_start() {
  render_objects_flush_removals();
  if (scene_mode_get() == kPlaySceneMode) instance_sets_reset_all();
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
