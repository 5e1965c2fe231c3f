// The camera record scripts steer: eye, target and up, the matrices built
// from them while the script camera is in control, and the two eased moves.
// Scripts (script/), the camera (render/) and game code (game/) all read it,
// so it lives here.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

namespace script_camera_constants {
// Start values: the eye on the y-z plane looking at the origin.
inline constexpr float kEyeY = 0.0f;
inline constexpr float kEyeZ = -20.0f;
inline constexpr float kTargetY = 0.0f;
inline constexpr float kFovDivisor = 1.0f;
inline constexpr float kNearPlane = 1.0f;
inline constexpr float kFarPlane = 1000.0f;
}  // namespace script_camera_constants

struct ScriptCamera {
  Vec4 eye;
  Vec4 target;
  Vec4 up;
  Mat44 world;  // rows right, up, forward, eye
  Mat44 projection;
  Mat44 view_projection;
  float fov_divisor = 0.0f;
  float near_plane = 0.0f;
  float far_plane = 0.0f;
  // Non-zero while the script camera is in control: the step builds the
  // matrices, the game camera takes world and the script clock runs.
  uint8_t active = 0;
  float eye_elapsed = 0.0f;
  float eye_duration = 0.0f;
  float target_elapsed = 0.0f;
  float target_duration = 0.0f;
  uint8_t eye_moving = 0;
  uint8_t target_moving = 0;
  // Non-zero: every step re-seats both move starts at the gameplay view.
  uint8_t follow_game_camera = 0;
  Vec4 eye_end;
  Vec4 eye_start;
  Vec4 target_end;
  Vec4 target_start;
};

// The current record, null when no play's script context exists.
extern ScriptCamera* script_camera;

// Writes the start values and makes the record current.
void script_camera_init(ScriptCamera* camera);
void script_camera_clear_current();

// Places the eye directly; an eye move in progress and the follow request stop.
void script_camera_set_eye(ScriptCamera* camera, const Vec4* point);
// Places the target directly; a target move in progress stops.
void script_camera_set_target(ScriptCamera* camera, const Vec4* point);
void script_camera_set_up(ScriptCamera* camera, const Vec4* up);
// Starts a move from the current value to the goal over the duration
// (seconds of step time).
void script_camera_move_eye_to(ScriptCamera* camera, const Vec4* goal, float duration);
void script_camera_move_target_to(ScriptCamera* camera, const Vec4* goal, float duration);

}  // namespace vantor
