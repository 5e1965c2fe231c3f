/*
 * Sets up the script camera record and applies orders to it. Direct placement clears the matching
 * moving flag, while a timed move only records its start, end and duration and leaves the eye or
 * target where it is.
 */
#include "core/bases/script_camera.h"

namespace vantor {

namespace sc = script_camera_constants;

ScriptCamera* script_camera = nullptr;

void script_camera_init(ScriptCamera* c) {
  *c = ScriptCamera{};
  // Points carry w = 1 and the up direction w = 0.
  c->eye = Vec4{0.0f, sc::kEyeY, sc::kEyeZ, 1.0f};
  c->target = Vec4{0.0f, sc::kTargetY, 0.0f, 1.0f};
  c->up = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
  mat44_identity(&c->world);
  mat44_identity(&c->projection);
  mat44_identity(&c->view_projection);
  c->fov_divisor = sc::kFovDivisor;
  c->near_plane = sc::kNearPlane;
  c->far_plane = sc::kFarPlane;
  // The record is borrowed, so it must outlive its time as the current one, until
  // script_camera_clear_current or another init.
  script_camera = c;
}

void script_camera_clear_current() { script_camera = nullptr; }

void script_camera_set_eye(ScriptCamera* c, const Vec4* point) {
  c->eye = *point;
  c->eye_moving = 0;
  c->follow_game_camera = 0;
}

void script_camera_set_target(ScriptCamera* c, const Vec4* point) {
  c->target = *point;
  c->target_moving = 0;
}

void script_camera_set_up(ScriptCamera* c, const Vec4* up) { c->up = *up; }

void script_camera_move_eye_to(ScriptCamera* c, const Vec4* goal, float duration) {
  // The start is the eye as it stands at the call, so an order given during a move departs from
  // there and not from the older start. Unlike script_camera_set_eye, this leaves
  // follow_game_camera alone.
  c->eye_start = c->eye;
  c->eye_end = *goal;
  c->eye_moving = 1;
  c->eye_duration = duration;
  c->eye_elapsed = 0.0f;
}

void script_camera_move_target_to(ScriptCamera* c, const Vec4* goal, float duration) {
  c->target_start = c->target;
  c->target_end = *goal;
  c->target_moving = 1;
  c->target_duration = duration;
  c->target_elapsed = 0.0f;
}

}  // namespace vantor
