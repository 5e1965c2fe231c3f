// The four projection modes. Drawing code selects the mode it needs just
// before it draws; a selector loads its camera only when the mode changes,
// and the frame begin resets the mode so each frame's first selection loads.
// The selectors publish the current camera in the camera block, which the
// rest of the game reads.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

enum class ProjectionMode : int32_t {
  None = 0,    // nothing loaded since the frame began
  Game = 1,    // the game camera
  World = 2,   // the view of the render pass being drawn
  Flat = 3,    // flat 2D space by two fixed scales
  Screen = 4,  // the screen camera
};

extern ProjectionMode projection_mode;

// The eight camera matrices, in this order.
struct CameraBlock {
  Mat44 free_camera_matrix;
  Mat44 camera_view_matrix;
  Mat44 camera_projection_matrix;
  Mat44 camera_world_matrix;  // rows right, up, forward, position
  Mat44 camera_view_projection;
  Mat44 game_camera_view_projection;
  Mat44 game_camera_view_matrix;
  Mat44 game_camera_world_matrix;
};
extern CameraBlock camera_block;
extern Mat44& free_camera_matrix;
extern Mat44& camera_view_matrix;
extern Mat44& camera_projection_matrix;
extern Mat44& camera_world_matrix;
extern Mat44& camera_view_projection;
extern Mat44& game_camera_view_projection;
extern Mat44& game_camera_view_matrix;
extern Mat44& game_camera_world_matrix;

// Non-zero while the free camera drives the view.
extern uint8_t free_camera_enabled;
// While set every camera holds the published matrix and play counts as
// suspended.
extern uint8_t camera_freeze_flag;
// The camera matrix every camera publishes while the freeze flag is clear
// and takes as its own while it is set.
extern Mat44 published_camera_matrix;

// The camera of a render pass's own view.
class PassView {
 public:
  virtual ~PassView() = default;
  Mat44 world;  // rows right, up, forward, position
  Mat44 view_projection;
  float near_plane = 1.0f;
  float far_plane = 1.0f;
};
// The view of the render pass being drawn, or null.
extern PassView* pass_view;

void view_select_world();
void view_select_flat();
void view_select_screen();
// 1 Game (uploading), 2 World, 3 Flat, 4 Screen; anything else does nothing.
void view_select(int32_t mode);

// The common part of a camera's device load: depth pair, the transposed
// view-projection, eye and forward constants, viewport transform on.
void camera_view_load(const Mat44& world, const Mat44& view_projection, float near_plane, float far_plane);

}  // namespace vantor
