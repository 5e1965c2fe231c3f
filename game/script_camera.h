// The camera record scripts steer: eye, target and up with the motion state
// of script-driven moves.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"

namespace vantor {

struct ScriptCamera {
  Vec4 eye;
  Vec4 target;
  Vec4 up;
  Mat44 matrices[3];
  float scale_a = 0.0f;
  float scale_b = 0.0f;
  float param = 0.0f;
  uint8_t script_flag = 0;
  float eye_move_timing[2] = {};     // written by the eye-move binding before use
  float target_move_timing[2] = {};  // written by the target-move binding before use
  uint8_t eye_moving = 0;
  uint8_t target_moving = 0;
  uint8_t motion_byte = 0;
  float move_points[16] = {};
};

// The current record, null when there is none.
extern ScriptCamera* script_camera;

// Writes the start values and makes the record current.
void script_camera_init(ScriptCamera* camera);
void script_camera_clear_current();
// Places the eye directly; an eye move in progress stops.
void script_camera_set_eye(ScriptCamera* camera, const Vec4* point);

}  // namespace vantor
