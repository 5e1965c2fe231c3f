// The controller slots over the stand-in's virtual pads: the control map
// (no dead zone, no clamping), the poll and its count, a pad pulled between
// polls, a slot without a state block; the user records and their way to a
// controller slot, and the options profile setting.
#include <cmath>

#include "online/platform/platform_services.h"
#include "platform/system/input_poll.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

namespace oc = online_constants;
using kiln::input::X_INPUT_GAMEPAD;

// The constructor runs before each test body, so a test starts with freshly initialised slots. The
// arguments of pad() default to zero, which lets a case name just the control it drives.
class PadSlots : public test::PlatformTest {
 protected:
  PadSlots() { controller_slots_init(); }
  static X_INPUT_GAMEPAD pad(uint16_t buttons, uint8_t lt = 0, uint8_t rt = 0, int16_t lx = 0, int16_t ly = 0,
                             int16_t rx = 0, int16_t ry = 0) {
    X_INPUT_GAMEPAD p;
    p.buttons = buttons;
    p.left_trigger = lt;
    p.right_trigger = rt;
    p.thumb_lx = lx;
    p.thumb_ly = ly;
    p.thumb_rx = rx;
    p.thumb_ry = ry;
    return p;
  }
};

TEST_F(PadSlots, ControlsMapSticksTriggersDpadAndButtons) {
  // Controls 0 to 3 are the stick axes, 4 and 5 the d-pad axes, 8 and 9 the triggers. Opposite
  // d-pad bits cancel: 0x000C is 0x0008 with 0x0004, giving 1 - 1 = 0. The last rows check that A
  // does not show up in control 13 and that a control number past 17 reads 0 even with all button
  // bits set.
  struct Case {
    X_INPUT_GAMEPAD pad;
    uint32_t control;
    float want;
  } cases[] = {
      {pad(0, 0, 0, 16384), 0, 16384.0f * oc::kStickScaleX},
      {pad(0, 0, 0, 0, -32768), 1, -1.0f},  // no clamping
      {pad(0, 0, 0, 0, 0, 100), 2, 100.0f * oc::kStickScaleX},
      {pad(0, 0, 0, 0, 0, 0, 32767), 3, 32767.0f * oc::kStickScaleY},
      {pad(0, 0, 0, 5), 0, 5.0f * oc::kStickScaleX},  // no dead zone
      {pad(0x0008), 4, 1.0f},
      {pad(0x0004), 4, -1.0f},
      {pad(0x000C), 4, 0.0f},
      {pad(0x0002), 5, 1.0f},
      {pad(0x0001), 5, -1.0f},
      {pad(0x0003), 5, 0.0f},
      {pad(0x0040), 6, 1.0f},
      {pad(0x0080), 7, 1.0f},
      {pad(0, 255), 8, 1.0f},
      {pad(0, 0, 51), 9, 51.0f * oc::kTriggerScale},
      {pad(0x0100), 10, 1.0f},
      {pad(0x0200), 11, 1.0f},
      {pad(0x1000), 12, 1.0f},
      {pad(0x2000), 13, 1.0f},
      {pad(0x4000), 14, 1.0f},
      {pad(0x8000), 15, 1.0f},
      {pad(0x0010), 16, 1.0f},
      {pad(0x0020), 17, 1.0f},
      {pad(0x1000), 13, 0.0f},
      {pad(0xFFFF), 18, 0.0f},
      {pad(0xFFFF), 0xFFFFFFFFu, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    xam::SetVirtualPad(1, c.pad);
    pad_poll_all();
    // The comparison is exact, so an expected value has to be formed with the same scale constant
    // and not typed as a rounded decimal.
    EXPECT_EQ(gamepad_control_value(pad_slots[1], c.control), c.want);
  }
}

TEST_F(PadSlots, ThePollCountsConnectedPadsAndAPulledPadReadsZero) {
  pad_poll_all();
  EXPECT_EQ(connected_pad_count, 0u);
  // Starts at 4 because a stick at rest is worked out from the stick offset, as the last check of
  // this test does for control 0.
  for (uint32_t c = 4; c < 18; ++c) EXPECT_EQ(gamepad_control_value(pad_slots[0], c), 0.0f);

  xam::SetVirtualPad(0, pad(0x1000, 200));
  xam::SetVirtualPad(3, pad(0));
  pad_poll_all();
  EXPECT_EQ(connected_pad_count, 2u);
  // Connected pads need not be neighbours: 0 and 3 are in, 1 and 2 stay out, and the count is 2.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(pad_slot_connected(i), i == 0 || i == 3) << i;
  // Indexes outside 0 to 3 answer false on both sides of the range.
  EXPECT_FALSE(pad_slot_connected(4));
  EXPECT_FALSE(pad_slot_connected(-1));

  // Pulled: the last state holds until the next poll, then every raw value is 0.
  xam::SetVirtualPad(0, std::nullopt);
  // Values come from the last polled state and not from the pad itself, so A still reads 1 here.
  EXPECT_EQ(gamepad_control_value(pad_slots[0], 12), 1.0f);
  pad_poll_all();
  EXPECT_EQ(connected_pad_count, 1u);
  EXPECT_FALSE(pad_slot_connected(0));
  EXPECT_EQ(gamepad_control_value(pad_slots[0], 12), 0.0f);
  EXPECT_EQ(gamepad_control_value(pad_slots[0], 8), 0.0f);
  EXPECT_EQ(gamepad_control_value(pad_slots[0], 0), (0.0f - oc::kStickOffset) * oc::kStickScaleX);
}

TEST_F(PadSlots, ASlotWithoutAStateBlockIsNeverReadAndNeverConnected) {
  PadSlot slot;
  pad_slot_init(&slot);
  EXPECT_EQ(slot.system_user_index, -1);
  ASSERT_NE(slot.state, nullptr);
  pad_slot_release(&slot);
  EXPECT_EQ(slot.state, nullptr);
  // A pad is present at index 2, which leaves the missing state block as the only reason for the
  // slot to stay unconnected.
  slot.system_user_index = 2;
  xam::SetVirtualPad(2, pad(0x1000));
  pad_poll_slot(&slot);
  EXPECT_EQ(slot.connected, 0);
  EXPECT_EQ(gamepad_control_value(slot, 12), 0.0f);
}

// The count leaves out the default record, so valid indexes run from 0 up to and including
// user_record_count. With a count of 2, record 2 exists, record 3 does not, and the end index is
// 3.
TEST_F(PadSlots, UserRecordsAndTheirControllerSlots) {
  EXPECT_EQ(get_user_record(0), &user_records[0]);
  EXPECT_EQ(get_user_record(1), nullptr);
  EXPECT_EQ(get_user_record(-1), nullptr);
  EXPECT_EQ(get_user_slot_entry(0), nullptr);  // user index -1
  user_records[0].slot = 2;
  EXPECT_EQ(get_user_slot_entry(0), &pad_slots[2]);
  user_record_count = 2;
  EXPECT_EQ(get_user_record(2), &user_records[2]);
  EXPECT_EQ(get_user_record(3), nullptr);
  EXPECT_EQ(user_index_end(), 3);
  // Clearing the count takes away the added records but never record 0, which the identity checks
  // below still use.
  user_count_clear();
  EXPECT_EQ(get_user_record(1), nullptr);

  user_record_set_identity(&user_records[0], 0x0102030405060708ull);
  // The identity is stored with its highest byte first, so block[0] is 0x01, and reading it back
  // joins the eight bytes into the same number.
  EXPECT_EQ(user_records[0].identity.block[0], 0x01);
  EXPECT_EQ(user_records[0].identity.length, 8u);
  EXPECT_EQ(default_user_identity_get(), 0x0102030405060708ull);
}

TEST_F(PadSlots, TheOptionsSettingIsTrueOnlyForOne) {
  EXPECT_FALSE(user_profile_flag_setting(0));  // platform user index -1
  EXPECT_FALSE(user_profile_flag_setting(1));  // no record
  user_records[0].slot = 1;
  // The value 2 shows that the setting is compared with 1 and not merely tested for being nonzero.
  // Slot 1 has to match the user whose setting is written.
  for (uint32_t value : {0u, 2u, 1u}) {
    xam::UserProfileSettingSet(1, oc::kOptionsSettingId, value);
    EXPECT_EQ(user_profile_flag_setting(0), value == 1) << value;
  }
}

// The platform layer's input poll over the real slots and records.
TEST_F(PadSlots, TheInputPollReadsTheSlotsThroughTheAdapter) {
  user_slot_source_set(&platform_user_slots());
  user_records[0].slot = 0;
  xam::SetVirtualPad(0, pad(0x1000));
  // This step does the polling itself; without it the pad set above would not yet be counted.
  input_and_user_step();
  EXPECT_EQ(connected_pad_count, 1u);
  UserSlotSource* source = user_slot_source();
  const PadSlot* entry = source->get_user_slot_entry(0);
  ASSERT_EQ(entry, &pad_slots[0]);
  EXPECT_EQ(source->gamepad_control_value(*entry, kControlButtonA), 1.0f);
  // The source is shared by the whole process, so it is taken out again before the next test.
  user_slot_source_set(nullptr);
}

}  // namespace
}  // namespace vantor
