/*
 * Fills a camera record with its start values and keeps the pointer to the current one. Nothing
 * here allocates or frees the record, and clearing the pointer leaves its contents untouched.
 */
#include "game/script_camera.h"

#include <algorithm>
#include <iterator>

#include "game/play_constants.h"

namespace vantor {

namespace pc = play_constants;

ScriptCamera* script_camera = nullptr;

void script_camera_init(ScriptCamera* c) {
  c->eye = Vec4{0.0f, pc::kCameraEyeY, pc::kCameraEyeZ, 1.0f};
  c->target = Vec4{0.0f, pc::kCameraTargetY, 0.0f, 1.0f};
  c->up = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
  for (Mat44& m : c->matrices) mat44_identity(&m);
  c->scale_a = c->scale_b = 1.0f;
  c->param = pc::kCameraParam;
  c->script_flag = 0;
  c->eye_moving = c->target_moving = c->motion_byte = 0;
  std::fill(std::begin(c->move_points), std::end(c->move_points), 0.0f);
  script_camera = c;
}

void script_camera_clear_current() { script_camera = nullptr; }

void script_camera_set_eye(ScriptCamera* c, const Vec4* point) {
  c->eye = *point;
  // target_moving is left as it is, so a target move is not stopped along with the eye.
  c->eye_moving = 0;
  c->motion_byte = 0;
}

}  // namespace vantor
