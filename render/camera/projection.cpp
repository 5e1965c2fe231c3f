/*
 * Switches the device between view projections and holds the shared camera matrices. Each
 * view_select_* selector for world, flat and screen returns if projection_mode already has its
 * mode, and otherwise records the mode and loads its matrix transposed. World goes through
 * camera_view_load, screen through screen_camera_build, and flat sets its matrix directly. The
 * mode is the only test, so changed camera data is picked up once projection_mode has been
 * something else.
 */
#include "render/camera/projection.h"

#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/screen_camera.h"
#include "render/math/render_math.h"

namespace vantor {
namespace cc = camera_constants;

ProjectionMode projection_mode = ProjectionMode::None;
CameraBlock camera_block;
// These references alias the members of camera_block, so a write through either name shows in
// both.
Mat44& free_camera_matrix = camera_block.free_camera_matrix;
Mat44& camera_view_matrix = camera_block.camera_view_matrix;
Mat44& camera_projection_matrix = camera_block.camera_projection_matrix;
Mat44& camera_world_matrix = camera_block.camera_world_matrix;
Mat44& camera_view_projection = camera_block.camera_view_projection;
Mat44& game_camera_view_projection = camera_block.game_camera_view_projection;
Mat44& game_camera_view_matrix = camera_block.game_camera_view_matrix;
Mat44& game_camera_world_matrix = camera_block.game_camera_world_matrix;
uint8_t free_camera_enabled = 0;
uint8_t camera_freeze_flag = 0;
Mat44 published_camera_matrix;
PassView* pass_view = nullptr;

void camera_view_load(const Mat44& world, const Mat44& view_projection, float near_plane, float far_plane) {
  view_depth_pair_set(near_plane, far_plane);
  Mat44 t;
  matrix4_transpose(&t, &view_projection);
  view_matrix_set(&t);
  shader_constant1_set(world.m[3]);
  shader_constant2_set(world.m[2]);
  render_set_viewport_transform(1);
}

void view_select_world() {
  if (projection_mode == ProjectionMode::World) return;
  projection_mode = ProjectionMode::World;
  // The mode is already recorded here: with no pass view the device keeps the camera it had, and a
  // repeated call returns at once.
  PassView* v = pass_view;
  if (v == nullptr) return;
  camera_view_load(v->world, v->view_projection, v->near_plane, v->far_plane);
  if (camera_freeze_flag == 0) published_camera_matrix = v->world;
  // The free camera starts from this copy when it is switched on.
  if (free_camera_enabled == 0) free_camera_matrix = v->world;
}

void view_select_flat() {
  if (projection_mode == ProjectionMode::Flat) return;
  projection_mode = ProjectionMode::Flat;
  render_set_viewport_transform(1);
  Mat44 m;
  mat44_identity(&m);
  // The z scale of 0 puts the whole drawing at one depth.
  const Vec4 scale{cc::kFlatScaleX, cc::kFlatScaleY, 0.0f, 1.0f};
  matrix_scale(&m, &m, &scale);
  Mat44 t;
  matrix4_transpose(&t, &m);
  view_matrix_set(&t);
}

void view_select_screen() {
  if (projection_mode == ProjectionMode::Screen) return;
  projection_mode = ProjectionMode::Screen;
  Mat44 transposed;
  // This also loads the device through camera_view_load, which turns the viewport transform on, so
  // no separate call is needed here.
  screen_camera_build(&transposed);
  view_depth_pair_set(1.0f, cc::kScreenFar);
  view_matrix_set(&transposed);
}

void view_select(int32_t mode) {
  switch (mode) {
    case 1: camera_update(0, 1); break;
    case 2: view_select_world(); break;
    case 3: view_select_flat(); break;
    case 4: view_select_screen(); break;
    default: break;
  }
}

}  // namespace vantor
