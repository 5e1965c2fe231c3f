// The game camera: it frames every participant at once over the play field,
// holds over the field's start point when nobody is there, follows a focus
// event of the first participant, looks at the framing point in framing
// mode, and gives way to the script and free cameras.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class ShapedKind;

// Follow state: what the last build saw.
extern ShapedKind* follow_play_field;
extern Vec4 follow_anchor;
extern Vec4 follow_target;
extern Vec4 follow_up;
extern Vec4 follow_normal;

// Camera parameters (other parts change them; they take effect at the next
// build).
extern float camera_near;
extern float camera_far;
extern float camera_zoom;
extern float camera_roll;
extern float camera_fov_factor;
extern float lens_shift_x;
extern float lens_shift_y;
// The render passes' near and far words.
extern float& camera_pass_word;
extern float& camera_pass_value;

// Selects Game: rebuilds the camera and publishes it; upload also loads it
// on the device.
void view_select_game(bool upload);
// The entry the rest of the game calls: view_select_game(upload != 0).
void camera_update(uint32_t unused, uint32_t upload);

// Forgets the follow state and restores the start parameters (tests; a new run).
void game_camera_reset();

}  // namespace vantor
