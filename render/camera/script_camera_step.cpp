/*
 * Advances a scripted camera by one time step and derives its matrices. script_camera_step builds
 * the matrices first and moves eye and target afterwards, so a move shows in the matrices one step
 * later. Both moves share one easing function, and each has its own moving flag, cleared when its
 * time is up. The gameplay view comes from follow values kept outside the camera object.
 */
#include "render/camera/script_camera_step.h"

#include "render/api/frame.h"
#include "render/camera/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/matrix_inverse.h"
#include "render/play/play_source.h"

namespace vantor {

namespace cc = camera_constants;

namespace {

// The cubic ease-in and ease-out; false once the move has run past its end.
bool move_advance(Vec4* value, float* elapsed, float duration, const Vec4& start, const Vec4& end,
                  float dt) {
  *elapsed += dt;
  // Past the end the exact end value is written, free of rounding from the curve; elapsed equal to
  // duration still takes the curve.
  if (*elapsed > duration) {
    *value = end;
    return false;
  }
  // u reaches 1 at duration * kEaseSplit, where the curve changes from ease-in to ease-out.
  const float u = *elapsed / (duration * cc::kEaseSplit);
  float c;
  if (u < 1.0f) {
    c = u * u * u;
  } else {
    const float v = u - cc::kEaseOffset;
    c = v * v * v + cc::kEaseOffset;
  }
  const float w = c * cc::kEaseSplit;
  value->x = start.x + w * (end.x - start.x);
  value->y = start.y + w * (end.y - start.y);
  value->z = start.z + w * (end.z - start.z);
  value->w = start.w + w * (end.w - start.w);
  return true;
}

}  // namespace

void script_camera_build(ScriptCamera* c) {
  // Doubling fov_divisor halves the angle; the divisor must not be zero.
  const float fov = (cc::kFovNumerator / c->fov_divisor) * cc::kFovScale;
  matrix_perspective_fov_lh(&c->projection, fov, screen_aspect_ratio(), c->near_plane, c->far_plane);
  const Vec4 d{c->target.x - c->eye.x, c->target.y - c->eye.y, c->target.z - c->eye.z, c->target.w - c->eye.w};
  Vec4 f;
  vec4_normalize_to(&f, &d);
  // w is set to 1 for the point and 0 for the direction, whatever eye and target hold there.
  const Vec4 position{c->eye.x, c->eye.y, c->eye.z, 1.0f};
  const Vec4 forward{f.x, f.y, f.z, 0.0f};
  matrix_from_forward_up(&c->world, &position, &forward, &c->up);
  const Mat44 view = matrix_inverse(c->world);
  matrix_multiply(&c->view_projection, &view, &c->projection);
}

void script_camera_step(ScriptCamera* c, float dt) {
  if (render_play_source().play_is_suspended(1) != 0) return;
  if (c->active != 0) script_camera_build(c);
  if (c->eye_moving != 0 &&
      !move_advance(&c->eye, &c->eye_elapsed, c->eye_duration, c->eye_start, c->eye_end, dt))
    c->eye_moving = 0;
  if (c->target_moving != 0 &&
      !move_advance(&c->target, &c->target_elapsed, c->target_duration, c->target_start, c->target_end, dt))
    c->target_moving = 0;
  // With this flag set, a running move blends from a start that follows the gameplay camera.
  if (c->follow_game_camera != 0) script_camera_reset_move_starts(c);
}

void script_camera_gameplay_view(Vec4* eye, Vec4* target) {
  const float k = cc::kGameCameraDistance;
  *eye = Vec4{follow_anchor.x + k * follow_normal.x, follow_anchor.y + k * follow_normal.y,
              follow_anchor.z + k * follow_normal.z, follow_anchor.w + k * follow_normal.w};
  *target = follow_target;
}

void script_camera_reset_move_starts(ScriptCamera* c) {
  script_camera_gameplay_view(&c->eye_start, &c->target_start);
}

void script_camera_return_to_game(ScriptCamera* c, float duration) {
  Vec4 eye, target;
  // The gameplay view is read once, so both moves head for where it is at the call.
  script_camera_gameplay_view(&eye, &target);
  script_camera_move_eye_to(c, &eye, duration);
  script_camera_move_target_to(c, &target, duration);
}

}  // namespace vantor
