// What the play step's framing routine prepares for the game camera: the
// framing centre the camera looks at on a shared screen, and the sway.
#pragma once

namespace vantor {

struct CameraFraming {
  float centre_x = 0.0f;
  float centre_y = 0.0f;
  float sway_x = 0.0f;
  float sway_y = 0.0f;
};

extern CameraFraming camera_framing;

class PlaySessionObject;

// The play step's framing and sway; they come with their rates and do
// nothing yet.
void camera_framing_update(PlaySessionObject* session, float dt);
void camera_sway_update(PlaySessionObject* session, float dt);

}  // namespace vantor
