/*
 * Drives the controller's and the pointer's menu cameras through their states. Setting a state may
 * build a list of timed keys, camera_step plays them, and a step after the end of a move can
 * change the state to the view it rests in. The published matrix and the freeze flag are globals
 * shared by the cameras, so the freeze test clears its flag before it ends.
 */
#include <gtest/gtest.h>

#include "frontend/constants.h"
#include "frontend/model/menu_camera.h"
#include "render/camera/projection.h"

namespace vantor {
namespace {

namespace fc = front_constants;

// Stops after 100 steps of 0.1, so a track that never finishes fails a later check instead of
// hanging. It ends as soon as the track is finished; callers step once more before they look for
// the resting state.
void play_out(MenuCamera& c) {
  for (int i = 0; i < 100 && !keyframe_track_finished(&c); ++i) c.camera_step(0.1f);
}

TEST(MenuCamera, MovesRequestTheirRestingStates) {
  struct Case {
    uint32_t move;
    size_t keys;
    float last_time;
    uint32_t rests_in;
  } cases[] = {{6, 2, fc::kTransitionTime, 2},  {7, 2, fc::kTransitionTime, 1},  {8, 2, fc::kTransitionTime, 3},
               {9, 2, fc::kTransitionTime, 2},  {10, 3, fc::kTransitionTime, 5}, {11, 2, fc::kTransitionTime, 3},
               {12, 3, fc::kTransitionTime, 3}, {13, 3, fc::kTransitionTime, 4}, {14, 2, fc::kTransitionTime, 2},
               {15, 3, fc::kLongTransitionTime, 5}, {17, 2, fc::kTransitionTime, 2}, {16, 2, fc::kTransitionTime, 16}};
  for (const Case& k : cases) {
    ControllerMenuCamera c;
    c.menu_camera_set_state(1);
    c.camera_step(0.1f);
    EXPECT_EQ(c.state, 1u);  // a resting view requests nothing
    c.menu_camera_set_state(k.move);
    ASSERT_EQ(c.keys.size(), k.keys) << k.move;
    EXPECT_EQ(c.keys.front().key_time, 0.0f) << k.move;
    for (size_t i = 1; i < c.keys.size(); ++i) EXPECT_GT(c.keys[i].key_time, c.keys[i - 1].key_time) << k.move;
    EXPECT_EQ(c.keys.back().key_time, k.last_time) << k.move;
    play_out(c);
    c.camera_step(0.1f);
    EXPECT_EQ(c.state, k.rests_in) << k.move;
    // Move 16 rests in itself and so keeps its keys; for the others the resting view has replaced
    // them with a single one.
    if (k.rests_in != k.move) {
      EXPECT_EQ(c.keys.size(), 1u) << k.move;
    }
  }
}

TEST(MenuCamera, StatesOutsideTheBodyKeepTheKeysAndTheTrack) {
  struct Case {
    bool pointer;
    uint32_t state;
  } cases[] = {{false, 18}, {false, 0xFFFFFFFFu}, {true, 16}, {true, 1}, {true, 7}, {true, 13}};
  for (const Case& k : cases) {
    ControllerMenuCamera controller;
    PointerMenuCamera pointer;
    MenuCamera& c = k.pointer ? static_cast<MenuCamera&>(pointer) : controller;
    // Each camera starts from a move it builds keys for and is stepped to 0.25, so a rebuilt or
    // restarted track would differ in its keys or its time.
    c.menu_camera_set_state(k.pointer ? 15 : 10);
    c.camera_step(0.25f);
    const CameraKeyList keys = c.keys;
    const float time = c.track_time;
    c.menu_camera_set_state(k.state);
    EXPECT_EQ(c.state, k.state);
    ASSERT_EQ(c.keys.size(), keys.size()) << k.state;
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(c.keys[i].key_time, keys[i].key_time) << k.state;
    EXPECT_EQ(c.track_time, time) << k.state;
  }
  // From a three-key move to a resting view: one key, the front view.
  ControllerMenuCamera c;
  c.menu_camera_set_state(10);
  c.menu_camera_set_state(0);
  ASSERT_EQ(c.keys.size(), 1u);
  EXPECT_EQ(c.keys[0].key_time, 0.0f);
  EXPECT_EQ(c.keys[0].target.z, fc::kFrontTargetDepth);
}

TEST(MenuCamera, GridViewsArePlacedFromTheGridMatrix) {
  Mat44 g;
  mat44_identity(&g);
  // With an identity grid matrix the results are the bare offsets: the eye's y differs from the
  // target's by exactly kCellViewDistance.
  const Vec4 target = camera_item_target(g);
  const Vec4 eye = camera_item_eye(g);
  EXPECT_EQ(target.y, -fc::kItemViewDrop);
  EXPECT_EQ(eye.y, -(fc::kItemViewDrop + fc::kCellViewDistance));
  EXPECT_EQ(eye.z, fc::kApproachDistance);
  EXPECT_EQ(target.w, 1.0f);
  const Vec4 cell = camera_cell_target(g);
  EXPECT_EQ(cell.y, 1.0f);
  EXPECT_EQ(cell.z, -fc::kItemTargetDrop);
  EXPECT_FLOAT_EQ(camera_cell_eye(g, 2.0f).y - camera_cell_eye(g, 1.0f).y, -1.0f);
}

TEST(MenuCamera, PointerCameraFollowsOnlyItsTwoMovesAndSurvivesNoTrack) {
  PointerMenuCamera c;
  c.menu_camera_set_state(1);  // builds no keys
  EXPECT_EQ(c.track, nullptr);
  c.camera_step(0.1f);  // a missing track is a finished empty one
  EXPECT_EQ(c.state, 1u);
  for (uint32_t s : {6u, 7u, 10u, 13u}) {
    c.menu_camera_set_state(s);
    // One step of 5.0 would be enough to leave these states if the pointer camera followed them as
    // the controller's does.
    c.camera_step(5.0f);
    EXPECT_EQ(c.state, s);
  }
  c.menu_camera_set_state(14);
  play_out(c);
  c.camera_step(0.1f);
  EXPECT_EQ(c.state, 2u);
  c.menu_camera_set_state(15);
  play_out(c);
  c.camera_step(0.1f);
  EXPECT_EQ(c.state, 5u);
}

TEST(MenuCamera, TheFreezeFlagHoldsThePublishedMatrix) {
  ControllerMenuCamera c;
  c.menu_camera_set_state(2);
  // A step of zero time still computes the matrix and publishes it.
  c.camera_step(0.0f);
  EXPECT_EQ(published_camera_matrix.m[3][1], c.world_matrix.m[3][1]);
  Mat44 held;
  mat44_identity(&held);
  // The 42 marks the published matrix. While frozen, the copy runs the other way: the camera takes
  // the published matrix as its own, even after a new state and a step.
  held.m[3][0] = 42.0f;
  published_camera_matrix = held;
  camera_freeze_flag = 1;
  c.menu_camera_set_state(3);
  c.camera_step(0.5f);
  EXPECT_EQ(c.world_matrix.m[3][0], 42.0f);
  EXPECT_EQ(published_camera_matrix.m[3][0], 42.0f);
  camera_freeze_flag = 0;
  c.camera_step(0.0f);
  EXPECT_NE(published_camera_matrix.m[3][0], 42.0f);
  EXPECT_EQ(published_camera_matrix.m[3][1], c.world_matrix.m[3][1]);
}

TEST(MenuCamera, EyeOffsetMovesThePositionButNotTheDirection) {
  ControllerMenuCamera c;
  const CameraKeyList keys = {CameraKey{{0, 0, 0, 1}, {0, 0, 1, 1}, 1.0f, 0.0f}};
  camera_set_track(&c, &keys);
  // Were the offset added to the eye alone, the view would turn from (0, 0, 1) towards (-1, 0, 1)
  // and m[2][0] would no longer be 0.
  c.eye_offset = {1.0f, 0.0f, 0.0f, 0.0f};
  c.eye = {0, 0, 0, 1};
  c.target = {0, 0, 1, 1};
  c.camera_update_matrices();
  EXPECT_EQ(c.world_matrix.m[3][0], 1.0f);
  EXPECT_EQ(c.world_matrix.m[2][2], 1.0f);  // forward stays +z
  EXPECT_EQ(c.world_matrix.m[2][0], 0.0f);
}

}  // namespace
}  // namespace vantor
