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

// Eye and target points of the grid's views for a grid matrix (three axis
// rows and the position row): the selected item's, the record item's, the
// approach and the cell's.
Vec4 camera_item_eye(const Mat44& grid);
Vec4 camera_item_target(const Mat44& grid);
Vec4 camera_record_item_eye(const Mat44& grid);
Vec4 camera_record_item_target(const Mat44& grid);
Vec4 camera_approach_eye(const Mat44& grid);
Vec4 camera_cell_eye(const Mat44& grid, float view_depth);
Vec4 camera_cell_target(const Mat44& grid);
// The level the item view shows the selected item at: the session's.
int32_t menu_camera_item_level();
void camera_key_copy(CameraKey* destination, const CameraKey* source);

// The resting state a finished move of the state requests; -1 for none.
int32_t controller_camera_follow_up(uint32_t state);
int32_t pointer_camera_follow_up(uint32_t state);

}  // namespace vantor
