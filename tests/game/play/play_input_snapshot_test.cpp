/*
 * Drives front_end_input_snapshot through a fake set of four pads and checks the mask, analog
 * values, controlling user and marker walk that come out. A test puts control values into the
 * fake, which the fixture installs as the user slot source, then takes a snapshot and reads the
 * returned struct or the active user index. The phase block and the tracked points are shared
 * state, so the fixture resets both before and after each test.
 */
#include "game/play/play_input_snapshot.h"

#include <gtest/gtest.h>

#include <map>

#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/world/tracked_points.h"
#include "platform/system/user_slot.h"

namespace vantor {
namespace {

namespace pc = play_constants;

class FakePads : public UserSlotSource {
 public:
  FakePads() {
    for (int i = 0; i < 4; ++i) {
      users[i].active = 1;
      slots[i].connected = 1;
      slots[i].system_user_index = i;
    }
  }
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 4; }
  const UserRecord* get_user_record(int32_t i) override { return i >= 0 && i < 4 ? &users[i] : nullptr; }
  const PadSlot* get_user_slot_entry(int32_t i) override { return i >= 0 && i < 4 ? &slots[i] : nullptr; }
  // A control that was not pressed reads 0.0, so clearing the map releases everything at once.
  float gamepad_control_value(const PadSlot& slot, int control) override {
    auto it = values.find({uint32_t(slot.system_user_index), control});
    return it == values.end() ? 0.0f : it->second;
  }
  uint32_t platform_engagement_state() override { return 0; }
  void press(uint32_t user, int control, float v = 1.0f) { values[{user, control}] = v; }

  UserRecord users[4];
  PadSlot slots[4];
  std::map<std::pair<uint32_t, int>, float> values;
};

class InputSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    play_phase_block_reset();
    user_slot_source_set(&pads);
    tracked_points().fill(TrackedPoint{});
  }
  void TearDown() override {
    // The source points at the fixture's own pads, so it is withdrawn before they are destroyed.
    user_slot_source_set(nullptr);
    tracked_points().fill(TrackedPoint{});
    play_phase_block_reset();
  }
  FrontEndInput snap() {
    FrontEndInput in;
    front_end_input_snapshot(&in, 0.25f);
    return in;
  }
  FakePads pads;
};

TEST_F(InputSnapshotTest, TheHighestPressingUserTakesControlUnlessLocked) {
  pads.press(1, 12);
  pads.press(3, 12);
  pads.users[2].active = 0;
  pads.press(2, 16);
  snap();
  EXPECT_EQ(active_user_index_get(), 3);

  active_user_lock_set(1);
  pads.values.clear();
  pads.press(1, 16);
  snap();
  EXPECT_EQ(active_user_index_get(), 3);
}

TEST_F(InputSnapshotTest, MaskBitsByControl) {
  // The slot is set before the lock, because a locked slot refuses a new user.
  active_user_slot_set(1);
  active_user_lock_set(1);
  struct Row {
    int control;
    float value;
    uint32_t bits;
  };
  // For an axis the sign picks the bit: control 1 gives 0x4 at -1.0 and 0x8 at 1.0. The last row
  // sits exactly on the press threshold and gives no bit, so a press has to exceed it.
  const Row rows[] = {
      {16, 1.0f, 0x1},      {12, 1.0f, 0x2},     {1, -1.0f, 0x4},    {5, -1.0f, 0x4},
      {1, 1.0f, 0x8},       {5, 1.0f, 0x8},      {0, -1.0f, 0x10},   {4, -1.0f, 0x10},
      {0, 1.0f, 0x20},      {4, 1.0f, 0x20},     {17, 1.0f, 0x40},   {13, 1.0f, 0x40},
      {10, 1.0f, 0x80},     {11, 1.0f, 0x100},   {8, 1.0f, 0x200},   {9, 1.0f, 0x400},
      {14, 1.0f, 0x800},    {15, 1.0f, 0x1000},  {3, -1.0f, 0x2000}, {3, 1.0f, 0x4000},
      {2, -1.0f, 0x8000},   {2, 1.0f, 0x10000},  {12, pc::kPressThreshold, 0},
  };
  for (const Row& r : rows) {
    pads.values.clear();
    pads.press(1, r.control, r.value);
    pads.press(0, 12);  // other users' pads never count
    EXPECT_EQ(snap().mask, r.bits) << "control " << r.control << " value " << r.value;
  }
  // Controls 0 and 4 pushed opposite ways do not cancel: 0x10 and 0x20 are both set, giving 0x30.
  pads.values.clear();
  pads.press(1, 0, -1.0f);
  pads.press(1, 4, 1.0f);
  EXPECT_EQ(snap().mask, 0x30u);
}

TEST_F(InputSnapshotTest, AnalogValuesPassTheDeadZone) {
  active_user_slot_set(2);
  active_user_lock_set(1);
  // A value exactly at the dead zone passes unchanged and half of it becomes 0.0. 0.75 is not
  // rescaled, while 1.5 is replaced by the high result.
  pads.press(2, 1, pc::kDeadZone);
  pads.press(2, 3, -pc::kDeadZone * 0.5f);
  pads.press(2, 8, 1.5f);
  pads.press(2, 9, 0.75f);
  const FrontEndInput in = snap();
  EXPECT_EQ(in.axis_left_vertical, pc::kDeadZone);
  EXPECT_EQ(in.axis_right_vertical, 0.0f);
  EXPECT_EQ(in.trigger_left, pc::kDeadZoneHighResult);
  EXPECT_EQ(in.trigger_right, 0.75f);
  EXPECT_EQ(in.step_time, 0.25f);
}

TEST_F(InputSnapshotTest, AMissingControllerGivesNoInputAndDropsTheUser) {
  active_user_slot_set(2);
  active_user_lock_set(1);
  // Only the slot is disconnected; the user record stays active and the presses stay in the map.
  // The user is dropped to 0 even though the lock is on.
  pads.slots[2].connected = 0;
  pads.press(2, 16);
  pads.press(2, 8);
  const FrontEndInput in = snap();
  EXPECT_EQ(in.mask, 0u);
  EXPECT_EQ(in.trigger_left, 0.0f);
  EXPECT_EQ(active_user_index_get(), 0);
}

TEST_F(InputSnapshotTest, MarkerWalkStopsAtTheFocusMarker) {
  auto& t = tracked_points();
  // The walk counts the focus marker itself and then stops, so entries 1, 4 and 7 make 3 and entry
  // 9 is not reached.
  t[1] = {5, 1, {1, 2, 3}};
  t[4] = {6, 2, {4, 5, 6}};
  t[7] = {7, kFocusMarkerKind, {7, 8, 9}};
  t[9] = {8, 1, {10, 11, 12}};
  FrontEndInput in = snap();
  EXPECT_EQ(in.marker_count, 3u);
  EXPECT_EQ(in.has_focus_marker, 1);
  EXPECT_EQ(in.marker_state, 0);
  EXPECT_EQ(in.focus_marker_position[2], 9.0f);
  EXPECT_EQ(in.last_marker_position[0], 7.0f);

  // Without a focus marker the walk goes on to entry 9, so the count is 3 again, now from entries
  // 1, 4 and 9, and the state turns to -1.
  t[7] = TrackedPoint{};
  in = snap();
  EXPECT_EQ(in.marker_count, 3u);
  EXPECT_EQ(in.marker_state, -1);
  EXPECT_EQ(in.has_focus_marker, 0);
  EXPECT_EQ(in.last_marker_position[1], 11.0f);
  EXPECT_EQ(in.focus_marker_position[0], 0.0f);
}

}  // namespace
}  // namespace vantor
