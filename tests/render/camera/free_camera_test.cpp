// The free camera: the stick's radial dead zone, and the step that moves and
// turns free_camera_matrix by user 0's controls while the mode is on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/system/user_slot.h"
#include "render/camera/constants.h"
#include "render/camera/free_camera.h"
#include "render/camera/projection.h"

namespace vantor {
namespace {

namespace cc = camera_constants;

// Expected outputs keep the stick's direction and reshape only its length. For example, (0.3,
// -0.4) has length 0.5, so its direction (0.6, -0.8) is scaled by k_half. (-3, 4) has length 5,
// which is clamped, so it gives the same k_max as a point on the unit circle.
TEST(FreeCameraTest, TheDeadZoneIsRadialAndRescaled) {
  const float k_half = (0.5f - cc::kStickDeadZone) * cc::kStickRescale;
  const float k_max = float(cc::kStickMaxMagnitude - cc::kStickDeadZone) * cc::kStickRescale;
  struct Case {
    const char* name;
    float x, y, ox, oy;
  } cases[] = {
      {"at rest", 0, 0, 0, 0},
      {"inside", 0.1f, -0.15f, 0, 0},
      {"on the edge", cc::kStickDeadZone, 0, 0, 0},
      {"between", 0.5f, 0, k_half, 0},
      {"between, diagonal", 0.3f, -0.4f, 0.6f * k_half, -0.8f * k_half},
      {"on the unit circle", 0.6f, 0.8f, 0.6f * k_max, 0.8f * k_max},
      {"beyond it", -3.0f, 4.0f, -0.6f * k_max, 0.8f * k_max},
  };
  for (const Case& c : cases) {
    // Filled with 9 so that a zero result must have been written by the call, including the third
    // component, which no stick axis feeds.
    float out[3] = {9, 9, 9};
    stick_dead_zone(out, c.x, c.y);
    EXPECT_NEAR(out[0], c.ox, 1e-6f) << c.name;
    EXPECT_NEAR(out[1], c.oy, 1e-6f) << c.name;
    EXPECT_EQ(out[2], 0.0f) << c.name;
  }
}

// User 0's controller as a table of control values, counting reads.
class Pad final : public UserSlotSource {
 public:
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 2; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  // Index 1 lies inside user_index_end but has no slot, so only user 0 can drive the camera.
  // Clearing present takes that controller away too.
  const PadSlot* get_user_slot_entry(int32_t index) override { return index == 0 && present ? &slot : nullptr; }
  // A control missing from the table reads as 0, so a test lists just the controls it holds. The
  // read is counted either way, which lets a test prove that nothing was polled.
  float gamepad_control_value(const PadSlot&, int control) override {
    ++reads;
    auto it = controls.find(control);
    return it == controls.end() ? 0.0f : it->second;
  }
  uint32_t platform_engagement_state() override { return 0; }
  std::map<int, float> controls;
  bool present = true;
  int reads = 0;
  PadSlot slot;
};

// The matrix, the mode flag and the slot source are globals, so each test starts from an identity
// camera with the mode on. The destructor puts the previous source back because pad dies with the
// fixture and the global would otherwise point at it.
class FreeCameraStep : public ::testing::Test {
 protected:
  FreeCameraStep() {
    previous_ = user_slot_source();
    user_slot_source_set(&pad);
    mat44_identity(&free_camera_matrix);
    free_camera_enabled = 1;
  }
  ~FreeCameraStep() override {
    free_camera_enabled = 0;
    user_slot_source_set(previous_);
  }
  // Rows 0 to 2 are the camera's right, up and forward axes, and row 3 is its position.
  const float* row(int r) const { return free_camera_matrix.m[r]; }
  Pad pad;
  UserSlotSource* previous_;
};

// With an identity basis the camera's axes are the world's, so each control shows up in one
// coordinate: stick x in x, the left shoulder as a drop in y, and stick y up as a move against the
// forward row, hence the minus on z.
TEST_F(FreeCameraStep, TheLeftStickAndShouldersMoveAlongTheCamerasAxes) {
  pad.controls = {{cc::kControlLeftX, 0.6f}, {cc::kControlLeftY, 0.8f}, {cc::kControlShoulderL, 1.0f}};
  free_camera_matrix.m[3][3] = 7.0f;  // rebuilt with w = 1
  float shaped[3];
  stick_dead_zone(shaped, 0.6f, 0.8f);
  free_camera_step();
  EXPECT_FLOAT_EQ(row(3)[0], cc::kFreeMoveSpeed * shaped[0]);
  EXPECT_FLOAT_EQ(row(3)[1], -cc::kFreeMoveSpeed);
  EXPECT_FLOAT_EQ(row(3)[2], -cc::kFreeMoveSpeed * shaped[1]);
  EXPECT_EQ(row(3)[3], 1.0f);
  // The right shoulder takes the left one's move back; no turn happened.
  pad.controls = {{cc::kControlShoulderL, 1.0f}, {cc::kControlShoulderR, 1.0f}};
  // Both shoulders are held in this step, so their moves cancel and y must stay where the first
  // step left it.
  const float y = row(3)[1];
  free_camera_step();
  EXPECT_FLOAT_EQ(row(3)[1], y);
  EXPECT_FLOAT_EQ(row(2)[2], 1.0f);
  EXPECT_FLOAT_EQ(row(0)[0], 1.0f);
}

TEST_F(FreeCameraStep, AScriptedRightStickAndTriggersTurnTheView) {
  struct Case {
    const char* name;
    std::map<int, float> controls;
    int steps;
    // The forward row after the steps, and the up row's x.
    float fx, fy, fz, ux;
  };
  // Turns about one fixed axis add up, so ten steps with the stick fully over equal a single turn
  // of ten times the speed.
  const float yaw = 10 * cc::kFreeTurnSpeed, pitch = 5 * cc::kFreeTurnSpeed;
  // Each trigger has its own speed constant and the two contributions are summed, the right one at
  // half pull.
  const float roll = 4 * (cc::kFreeTurnSpeed + cc::kFreeRollRight * 0.5f);
  const Case cases[] = {
      {"right stick right: yaw about up", {{cc::kControlRightX, 1.0f}}, 10, std::sin(yaw), 0, std::cos(yaw), 0},
      {"right stick up: pitch about right", {{cc::kControlRightY, 1.0f}}, 5, 0, -std::sin(pitch), std::cos(pitch), 0},
      {"inside the dead zone: still", {{cc::kControlRightX, 0.2f}, {cc::kControlRightY, -0.1f}}, 10, 0, 0, 1, 0},
      {"the triggers roll about forward", {{cc::kControlTriggerL, 1.0f}, {cc::kControlTriggerR, 0.5f}}, 4, 0, 0, 1,
       -std::sin(roll)},
  };
  for (const Case& c : cases) {
    // Turns accumulate in the global matrix, so each case has to start again from identity.
    mat44_identity(&free_camera_matrix);
    pad.controls = c.controls;
    for (int i = 0; i < c.steps; ++i) free_camera_step();
    EXPECT_NEAR(row(2)[0], c.fx, 1e-4f) << c.name;
    EXPECT_NEAR(row(2)[1], c.fy, 1e-4f) << c.name;
    EXPECT_NEAR(row(2)[2], c.fz, 1e-4f) << c.name;
    EXPECT_NEAR(row(1)[0], c.ux, 1e-4f) << c.name;
    // Still an orthonormal basis at the same place.
    EXPECT_NEAR(row(0)[0] * row(0)[0] + row(0)[1] * row(0)[1] + row(0)[2] * row(0)[2], 1.0f, 1e-5f) << c.name;
    EXPECT_NEAR(row(0)[0] * row(2)[0] + row(0)[1] * row(2)[1] + row(0)[2] * row(2)[2], 0.0f, 1e-5f) << c.name;
    // Turning must leave the position at the origin.
    EXPECT_EQ(row(3)[0], 0.0f) << c.name;
  }
}

// Each pass removes one condition alone: first the controller is absent with the mode on, then the
// mode is off with the controller present.
TEST_F(FreeCameraStep, OffOrWithoutAControllerNothingIsReadOrMoved) {
  pad.controls = {{cc::kControlLeftX, 1.0f}, {cc::kControlRightX, 1.0f}};
  for (int off = 0; off < 2; ++off) {
    free_camera_enabled = off ? 0 : 1;
    pad.present = off != 0;
    Mat44 before;
    // Sixteen different values that form no valid basis, so even a step without input that merely
    // rebuilt the matrix would show, for instance by turning the 15 in the last element into 1.
    for (int i = 0; i < 16; ++i) before.m[i / 4][i % 4] = float(i);
    free_camera_matrix = before;
    pad.reads = 0;
    free_camera_step();
    EXPECT_EQ(pad.reads, 0) << off;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(free_camera_matrix.m[i / 4][i % 4], before.m[i / 4][i % 4]) << off;
  }
}

}  // namespace
}  // namespace vantor
