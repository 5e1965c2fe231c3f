// The menu camera: the keyframed camera that films the level grid, moved
// by camera state numbers. A state is a resting view (one key) or a timed
// move (two keys); when a move has played out the camera requests the
// resting state it ends in. It shares the published camera matrix with
// the play camera.
#pragma once

#include <cstdint>

#include "render/camera/keyframe_camera.h"

namespace vantor {

class MenuCamera : public KeyframeCamera {
 public:
  MenuCamera();
  ~MenuCamera() override;
  void camera_update_matrices() override;  // menu_camera_update_matrices
  virtual void menu_camera_set_state(uint32_t state) = 0;

  uint32_t state = 0;
  CameraKeyList keys;
};

class ControllerMenuCamera : public MenuCamera {
 public:
  void camera_step(float dt) override;  // controller_menu_camera_step
  void menu_camera_set_state(uint32_t state) override;  // menu_camera_set_state_full
};

class PointerMenuCamera : public MenuCamera {
 public:
  void camera_step(float dt) override;  // pointer_menu_camera_step
  void menu_camera_set_state(uint32_t state) override;  // menu_camera_set_state_fitted
};

extern MenuCamera* menu_camera;
// Creates `menu_camera` when there is none, as the game object's
// pointer-input byte chooses.
MenuCamera* menu_camera_ensure();
void menu_camera_destroy_global();

// The resting state a finished move of the state requests; -1 for none.
int32_t controller_camera_follow_up(uint32_t state);
int32_t pointer_camera_follow_up(uint32_t state);

}  // namespace vantor
