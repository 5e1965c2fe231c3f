/*
 * Loads the rotation that turns quads to the viewer, and draws two sets of drawables: the scene's
 * own list, then those linked from world objects. Both passes set the same render states
 * themselves, so neither relies on what an earlier pass left.
 */
#include "render/scene/scene_drawables.h"

#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/math/render_math.h"
#include "render/scene/constants.h"

namespace vantor {
namespace sc = scene_constants;

DrawableObjectList drawable_object_list;

namespace {
void drawable_states() {
  render_set_cull_mode(sc::kDrawableCullMode);
  render_set_blend_mode(0, sc::kDrawableBlendMode, nullptr);
  render_set_depth_mode(sc::kDrawableDepthMode);
}
}  // namespace

void billboard_pass_setup(SceneView*) {
  camera_update(0, 1);
  Mat44 m = camera_view_matrix;
  // With the translation left in, the camera's position would move the quads as well as turn them.
  m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
  m.m[3][3] = 1.0f;
  Mat44 inverse;
  matrix_invert_rigid(&inverse, &m);
  float data[16];
  // Row r, column c goes to index 4 * c + r, so row 1, column 2 lands in data[9].
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) data[4 * c + r] = inverse.m[r][c];
  shader_constants_set(0, sc::kBillboardRotationSlot, data, 16);
  drawable_states();
}

void scene_drawables_draw(SceneView* scene) {
  drawable_states();
  if (scene != nullptr)
    for (size_t i = 0; i < scene->drawables.size(); ++i) {
      SceneDrawable* d = scene->drawables[i];
      if (d != nullptr && d->draw_mode == sc::kDrawableDrawnMode) d->draw();
    }
  for (const DrawableObjectLink* o = drawable_object_list.first; o != nullptr; o = o->next)
    if (o->drawable != nullptr && (o->flags == nullptr || (*o->flags & 1u) == 0)) o->drawable->draw();
}

}  // namespace vantor
