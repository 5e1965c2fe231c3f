// The screen-space projection the widget toolkit draws through, and the game
// camera's view-projection matrix it projects world points with.
#pragma once

#include "platform/vector_math.h"

namespace vantor {

// The game camera's view-projection (identity until a camera is built).
extern Mat44 game_camera_view_projection;

// Loads the screen projection: screen units (0, 0) to (1280, 720) fill the
// target, y down. Skipped while the screen projection is loaded.
void view_select_screen();

}  // namespace vantor
