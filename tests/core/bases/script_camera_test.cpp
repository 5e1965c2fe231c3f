/*
 * One camera record is taken through init, timed moves and direct sets in a single sequence. Each
 * step builds on the state the last one left, so the order of the calls matters.
 */
#include "core/bases/script_camera.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

namespace sc = script_camera_constants;

TEST(ScriptCameraRecord, InitMakesCurrentAndDirectSetsStopTheirMoves) {
  ScriptCamera c;
  // Dirtied first, so the zeros expected after init can only come from its reset.
  c.eye_moving = c.follow_game_camera = c.target_moving = c.active = 1;
  c.target_start.x = 3.0f;
  script_camera_init(&c);
  EXPECT_EQ(script_camera, &c);
  EXPECT_EQ(c.eye.z, sc::kEyeZ);
  EXPECT_EQ(c.eye.w, 1.0f);
  EXPECT_EQ(c.target.w, 1.0f);
  EXPECT_EQ(c.up.y, 1.0f);
  EXPECT_EQ(c.view_projection.m[3][3], 1.0f);
  EXPECT_EQ(c.world.m[0][1], 0.0f);
  EXPECT_EQ(c.near_plane, 1.0f);
  EXPECT_GT(c.far_plane, c.near_plane);
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(c.target_moving, 0);
  EXPECT_EQ(c.target_start.x, 0.0f);

  const Vec4 goal{5, 6, 7, 0};
  script_camera_move_eye_to(&c, &goal, 2.0f);
  script_camera_move_target_to(&c, &goal, 3.0f);
  // Nothing has moved the eye since init, so the move starts from the initial eye.
  EXPECT_EQ(c.eye_start.z, sc::kEyeZ);
  EXPECT_EQ(c.eye_end.y, 6.0f);
  EXPECT_EQ(c.target_duration, 3.0f);
  c.follow_game_camera = 1;
  const Vec4 p{1, 2, 3, 4};
  script_camera_set_eye(&c, &p);
  EXPECT_EQ(c.eye.w, 4.0f);
  EXPECT_EQ(c.eye_moving, 0);
  EXPECT_EQ(c.follow_game_camera, 0);
  // Setting the eye ends only the eye's own move; the target's runs on until the target is set.
  EXPECT_EQ(c.target_moving, 1);
  script_camera_set_target(&c, &p);
  EXPECT_EQ(c.target_moving, 0);
  EXPECT_EQ(c.target.x, 1.0f);
  script_camera_clear_current();
  EXPECT_EQ(script_camera, nullptr);
}

}  // namespace
}  // namespace vantor
