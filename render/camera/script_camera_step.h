// The script camera's per-step update: the eased moves of eye and target,
// the matrices while the script camera is in control, and the two operations
// that read the gameplay camera's view (the return to it and the re-seating
// of the move starts).
#pragma once

#include "core/bases/script_camera.h"

namespace vantor {

// One fixed step of dt seconds; nothing changes while play is suspended.
void script_camera_step(ScriptCamera* camera, float dt);
// Rebuilds projection, world and view_projection from eye, target and up.
void script_camera_build(ScriptCamera* camera);

// The gameplay camera's view: its eye (the follow anchor moved out along the
// follow normal by the camera distance) and its target.
void script_camera_gameplay_view(Vec4* eye, Vec4* target);
// Both move starts := the gameplay view; nothing else changes.
void script_camera_reset_move_starts(ScriptCamera* camera);
// Starts both moves from the current eye and target towards the gameplay
// view over the duration.
void script_camera_return_to_game(ScriptCamera* camera, float duration);

}  // namespace vantor
