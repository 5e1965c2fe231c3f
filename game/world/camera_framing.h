// What the play step's framing routine prepares for the game camera: the
// framing centre the camera looks at on a shared screen, the zoom that keeps
// every participant in view, and the sway.
#pragma once

namespace vantor {

struct CameraFraming {
  float centre_x = 0.0f;
  float centre_y = 0.0f;
  float sway_x = 0.0f;
  float sway_y = 0.0f;
};

extern CameraFraming camera_framing;
// The framing's zoom is the game camera's field-of-view factor
// (camera_fov_factor): the camera reads it each frame.
// The two sway phases, kept within half a turn either side of zero, and the
// rate the phases advance at (set at start-up).
extern float sway_phase_a;
extern float sway_phase_b;
extern float sway_rate;

class PlaySessionObject;

// Follows the play entries' participants with smoothed points and moves the
// centre and the zoom towards their bounding box; gated by the title's
// framing option. The session and dt are not read.
void camera_framing_update(PlaySessionObject* session, float dt);
// The swaying offset, its strength following the unowned hit waves.
void camera_sway_update(PlaySessionObject* session, float dt);

}  // namespace vantor
