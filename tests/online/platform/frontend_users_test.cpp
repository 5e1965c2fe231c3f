// The front end's user binding against the stand-in's users and virtual
// pads: the states of the start by A (several presses in one step, the
// sign-in screen shown and closed, signed in or not), the re-binding, local
// players joining and leaving (a fourth join ignored), the summed control
// and the rumble's speeds.
#include "online/platform/platform_services.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

namespace oc = online_constants;
using kiln::input::X_INPUT_GAMEPAD;

X_INPUT_GAMEPAD buttons(uint16_t b) {
  X_INPUT_GAMEPAD p;
  p.buttons = b;
  return p;
}

class FrontendUsers : public test::PlatformTest {
 protected:
  FrontendUsers() { controller_slots_init(); }
  // One fixed step as the title runs it: pads, then the platform step.
  static void fixed_step() {
    pad_poll_all();
    platform_services_step();
    xam::PumpAsync();
  }
  static void press(uint32_t slot, uint16_t b) { xam::SetVirtualPad(slot, buttons(b)); }
};

TEST_F(FrontendUsers, SeveralAPressesInOneStepBindTheLastSignedInController) {
  xam::UserSet(1, 0x11, "One", 1);
  xam::UserSet(3, 0x33, "Three", 2);
  press(1, oc::kButtonA);
  press(3, oc::kButtonA);
  fixed_step();
  frontend_user_reset();
  EXPECT_EQ(frontend_user_state, 2);
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 2);  // A still held
  press(1, 0);
  press(3, 0);
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 3);
  press(1, oc::kButtonA);
  press(3, oc::kButtonA);
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 6);
  EXPECT_EQ(user_records[0].slot, 3);
  EXPECT_EQ(user_records[0].active, 1);
  EXPECT_EQ(default_user_identity_get(), 0x33u);
  EXPECT_EQ(platform_engagement_state(), 6u);
}

TEST_F(FrontendUsers, NobodySignedInOpensTheSignInScreenAndTheCloseDecides) {
  struct Case {
    std::optional<uint32_t> position;
    uint32_t state;
    int32_t want;
  } cases[] = {{std::nullopt, 0, 8}, {2, 2, 6}, {2, 1, 6}};
  for (const Case& c : cases) {
    reset_all();
    controller_slots_init();
    notify_listener = xam::XamNotifyCreateListener(7);
    xam::SigninScreenScript(3, c.position, xam::UserPosition{0x2A, "New", c.state});
    press(2, 0);
    fixed_step();
    frontend_user_reset();
    frontend_user_step();  // 2 -> 3
    press(2, oc::kButtonA);
    frontend_user_step();
    ASSERT_EQ(frontend_user_state, 4);
    EXPECT_EQ(xam::SigninScreensShown(), 1u);
    EXPECT_EQ(user_records[0].slot, 2);
    EXPECT_EQ(user_records[0].identity.length, 0u);
    for (int i = 0; i < 12 && frontend_user_state != c.want; ++i) {
      fixed_step();
      frontend_user_step();
    }
    EXPECT_EQ(frontend_user_state, c.want);
    EXPECT_EQ(system_ui_visible, 0);
    EXPECT_EQ(user_records[0].identity.length, c.want == 6 ? 8u : 0u);
    kiln::kernel::NtClose(notify_listener);
  }
}

TEST_F(FrontendUsers, WaitingForAControllerAndLosingThem) {
  frontend_user_reset();
  EXPECT_EQ(frontend_user_state, 1);
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 1);
  press(0, 0);
  fixed_step();
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 2);
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 3);
  xam::ClearVirtualPads();
  fixed_step();
  frontend_user_step();
  EXPECT_EQ(frontend_user_state, 1);
}

TEST_F(FrontendUsers, TheDefaultUserIsBoundAgainWhereItsIdentityNowIs) {
  xam::UserSet(1, 0x77, "Sev", 1);
  fixed_step();
  user_record_set_identity(&user_records[0], 0x77);
  user_records[0].slot = 3;
  selected_device = 1;
  default_user_rebind();
  EXPECT_EQ(user_records[0].slot, 1);
  EXPECT_EQ(frontend_user_state, 6);
  EXPECT_EQ(selected_device, 0u);  // the slot it left held another identity

  // Nobody has the identity: nothing changes.
  user_record_set_identity(&user_records[0], 0x99);
  frontend_user_state = 3;
  default_user_rebind();
  EXPECT_EQ(frontend_user_state, 3);
}

TEST_F(FrontendUsers, LocalPlayersJoinWithALeaveWithBAndAFourthJoinIsIgnored) {
  user_records[0].slot = 0;
  xam::UserSet(2, 0x22, "Two", 1);
  fixed_step();
  press(0, oc::kButtonA);
  press(2, oc::kButtonA);
  EXPECT_TRUE(local_players_join_step());  // controller 0 has the default record; 2 joins
  EXPECT_EQ(user_record_count, 1);
  EXPECT_EQ(user_records[1].slot, 2);
  EXPECT_EQ(user_records[1].identity.length, 8u);
  EXPECT_FALSE(local_players_join_step());  // every pressing controller has its record

  press(1, oc::kButtonA);
  press(3, oc::kButtonA | oc::kButtonB);  // A with B counts as A
  EXPECT_TRUE(local_players_join_step());
  EXPECT_TRUE(local_players_join_step());
  EXPECT_EQ(user_record_count, 3);
  EXPECT_EQ(user_records[2].identity.length, 0u);  // nobody signed in at 1
  EXPECT_EQ(user_records[3].slot, 3);

  // The table is full: a fourth join is ignored.
  user_records[1].slot = 5;  // controller 2 now has no record
  EXPECT_FALSE(local_players_join_step());
  EXPECT_EQ(user_record_count, 3);
  user_records[1].slot = 2;

  // B on controller 2: the last record moves over its record.
  xam::ClearVirtualPads();
  press(0, oc::kButtonB);  // the default record never leaves
  press(2, oc::kButtonB);
  EXPECT_TRUE(local_players_join_step());
  EXPECT_EQ(user_record_count, 2);
  EXPECT_EQ(user_records[1].slot, 3);
  EXPECT_FALSE(local_players_join_step());
  EXPECT_EQ(user_records[0].slot, 0);
}

TEST_F(FrontendUsers, TheSummedControlAndTheRumbleSpeeds) {
  X_INPUT_GAMEPAD half;
  half.left_trigger = 128;
  for (uint32_t i = 0; i < 4; ++i) xam::SetVirtualPad(i, half);
  pad_poll_all();
  EXPECT_EQ(gamepad_control_sum(8), oc::kControlSumUpperValue);
  xam::ClearVirtualPads();
  xam::SetVirtualPad(1, half);
  pad_poll_all();
  EXPECT_EQ(gamepad_control_sum(8), 128.0f * oc::kTriggerScale);
  X_INPUT_GAMEPAD left;
  left.thumb_lx = -32768;
  xam::SetVirtualPad(2, left);
  pad_poll_all();
  EXPECT_EQ(gamepad_control_sum(0), oc::kControlSumLowerValue);

  struct Case {
    float left, right;
    uint16_t want_left, want_right;
  } cases[] = {{-0.5f, 0.5f, uint16_t(oc::kRumbleLowSpeed), uint16_t(0.5f * oc::kRumbleScale)},
               {1.0f, 2.0f, uint16_t(oc::kRumbleHighSpeed), uint16_t(oc::kRumbleHighSpeed)},
               {0.25f, 0.0f, uint16_t(0.25f * oc::kRumbleScale), 0}};
  for (const Case& c : cases) {
    controller_rumble_set(&pad_slots[1], c.left, c.right);
    const auto v = xam::LastVibration(1);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->left_motor_speed, c.want_left);
    EXPECT_EQ(v->right_motor_speed, c.want_right);
  }
  SlotNameRecord record;
  record.second = 8;
  pair_flag_init(&record);
  EXPECT_EQ(record.name, nullptr);
  EXPECT_EQ(record.second, 0u);
  EXPECT_EQ(record.flag, 1);
}

}  // namespace
}  // namespace vantor
