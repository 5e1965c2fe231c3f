// The script camera's step: the eased moves, their ends, suspension, the
// matrices built from the previous pose, and the gameplay view.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bases/script_camera.h"
#include "render/camera/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/script_camera_step.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"

namespace vantor {
namespace {

namespace cc = camera_constants;

class SuspendingSource : public AbsentRenderPlaySource {
 public:
  uint8_t play_is_suspended(uint8_t flag) override {
    last_flag = flag;
    return suspended;
  }
  uint8_t suspended = 0;
  uint8_t last_flag = 0;
};

class ScriptCameraStep : public ::testing::Test {
 protected:
  void SetUp() override {
    render_play_source_set(&source);
    script_camera_init(&cam);
    game_camera_reset();
  }
  void TearDown() override {
    script_camera_clear_current();
    render_play_source_set(nullptr);
    game_camera_reset();
  }
  SuspendingSource source;
  ScriptCamera cam;
};

// The weight the move gives at elapsed time e of duration d.
float weight(float e, float d) {
  const float u = e / (d * cc::kEaseSplit);
  const float c = u < 1.0f ? u * u * u : std::pow(u - cc::kEaseOffset, 3.0f) + cc::kEaseOffset;
  return c * cc::kEaseSplit;
}

TEST_F(ScriptCameraStep, TheEaseHalvesMeetAndTheWeightReachesOne) {
  EXPECT_FLOAT_EQ(std::pow(1.0f - cc::kEaseOffset, 3.0f) + cc::kEaseOffset, 1.0f);  // the branches at u = 1
  EXPECT_FLOAT_EQ(weight(1.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(weight(0.5f, 1.0f), 0.5f);
  EXPECT_LT(weight(0.25f, 1.0f), 0.25f);  // slow at the start
  EXPECT_GT(weight(0.75f, 1.0f), 0.75f);
}

TEST_F(ScriptCameraStep, AMoveEasesToItsEndAndStopsOnTheStepPastIt) {
  const Vec4 goal{10, 0, 0, 0};
  cam.eye = Vec4{};
  script_camera_move_eye_to(&cam, &goal, 1.0f);
  const float dt = 0.25f;
  const float expected[] = {weight(0.25f, 1), weight(0.5f, 1), weight(0.75f, 1), weight(1.0f, 1)};
  for (float w : expected) {
    script_camera_step(&cam, dt);
    EXPECT_FLOAT_EQ(cam.eye.x, 10.0f * w);
    EXPECT_EQ(cam.eye_moving, 1);  // elapsed reaching the duration still runs
  }
  script_camera_step(&cam, dt);
  EXPECT_EQ(cam.eye_moving, 0);
  EXPECT_EQ(cam.eye.x, 10.0f);
  EXPECT_EQ(cam.eye.w, 0.0f);
  EXPECT_EQ(source.last_flag, 1);
}

TEST_F(ScriptCameraStep, AZeroDurationEndsAtTheFirstStepAndSuspensionFreezesEverything) {
  const Vec4 goal{0, 0, 5, 0};
  script_camera_move_target_to(&cam, &goal, 0.0f);
  source.suspended = 1;
  cam.active = 1;
  const ScriptCamera before = cam;
  script_camera_step(&cam, 0.5f);
  EXPECT_EQ(cam.target_elapsed, before.target_elapsed);
  EXPECT_EQ(cam.target.z, before.target.z);
  EXPECT_EQ(cam.world.m[3][2], before.world.m[3][2]);  // not built either
  source.suspended = 0;
  script_camera_step(&cam, 0.5f);
  EXPECT_EQ(cam.target_moving, 0);
  EXPECT_EQ(cam.target.z, 5.0f);
}

TEST_F(ScriptCameraStep, TheMatricesComeFromThePoseBeforeTheStepsMovement) {
  cam.active = 1;
  cam.eye = Vec4{0, 0, -10, 1};
  cam.target = Vec4{0, 0, 0, 1};
  const Vec4 goal{0, 0, -20, 0};
  script_camera_move_eye_to(&cam, &goal, 0.0f);
  script_camera_step(&cam, 0.1f);
  EXPECT_EQ(cam.eye.z, -20.0f);
  EXPECT_FLOAT_EQ(cam.world.m[3][2], -10.0f);  // built before the move
  EXPECT_FLOAT_EQ(cam.world.m[3][3], 1.0f);
  EXPECT_NEAR(cam.world.m[2][2], 1.0f, 1e-6f);  // forward towards the target
  // view_projection is the inverse world times the projection.
  const Vec4 eye{0, 0, -10, 1};
  Vec4 clip;
  vec4_transform_mat4(&clip, &eye, &cam.view_projection);
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
  script_camera_step(&cam, 0.1f);
  EXPECT_FLOAT_EQ(cam.world.m[3][2], -20.0f);
  cam.active = 0;
  cam.eye = Vec4{0, 0, -30, 1};
  script_camera_step(&cam, 0.1f);
  EXPECT_FLOAT_EQ(cam.world.m[3][2], -20.0f);  // out of control: left alone
}

TEST_F(ScriptCameraStep, TheReturnAndTheFollowRequestUseTheGameplayView) {
  follow_anchor = Vec4{1, 2, 0, 1};
  follow_normal = Vec4{0, 0, -1, 0};
  follow_target = Vec4{1, 2, 0, 1};
  cam.eye = Vec4{5, 5, 5, 0};
  cam.target = Vec4{6, 6, 6, 0};
  script_camera_return_to_game(&cam, 2.0f);
  EXPECT_EQ(cam.eye_start.x, 5.0f);
  EXPECT_EQ(cam.target_start.x, 6.0f);
  EXPECT_EQ(cam.eye_end.z, -cc::kGameCameraDistance);
  EXPECT_EQ(cam.eye_end.w, 1.0f);
  EXPECT_EQ(cam.target_end.y, 2.0f);
  EXPECT_EQ(cam.eye_duration, 2.0f);
  EXPECT_EQ(cam.target_duration, 2.0f);
  EXPECT_EQ(cam.eye_moving + cam.target_moving, 2);
  for (int i = 0; i < 9; ++i) script_camera_step(&cam, 0.25f);  // 2 s and one step past
  EXPECT_EQ(cam.eye_moving + cam.target_moving, 0);
  EXPECT_EQ(cam.eye.z, -cc::kGameCameraDistance);
  EXPECT_EQ(cam.target.x, 1.0f);

  // With the follow request the starts are re-seated after the step's movement.
  const Vec4 goal{0, 0, 0, 0};
  cam.eye = Vec4{50, 0, 0, 0};
  script_camera_move_eye_to(&cam, &goal, 1.0f);
  cam.follow_game_camera = 1;
  script_camera_step(&cam, 0.25f);
  EXPECT_FLOAT_EQ(cam.eye.x, 50.0f * (1.0f - weight(0.25f, 1)));  // moved from the old start
  EXPECT_EQ(cam.eye_start.z, -cc::kGameCameraDistance);
  EXPECT_EQ(cam.target_start.y, 2.0f);
  script_camera_reset_move_starts(&cam);
  EXPECT_EQ(cam.eye_moving, 1);  // nothing else changes
}

}  // namespace
}  // namespace vantor
