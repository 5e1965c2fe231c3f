// The free camera: a fly-through camera steered with user 0's controller
// while free_camera_enabled is set (play then counts as suspended and the
// game camera draws from free_camera_matrix). The left stick strafes and
// moves, the shoulders move down and up, the right stick pitches and yaws,
// the triggers roll.
#pragma once

namespace vantor {

// Once per fixed step; does nothing (reads no control) while the mode is off
// or user 0 has no controller slot.
void free_camera_step();

// The stick vector shaped by a radial dead zone: zero inside it, rising from
// zero at its edge, at its maximum on and beyond the unit circle. out gets
// (x', y', 0).
void stick_dead_zone(float out[3], float x, float y);

}  // namespace vantor
