// Scripted pads: the text's entries in frame order, their buttons, sticks
// and triggers, refused texts with their reason, and the frame-by-frame
// replay through the virtual pads, where OFF unplugs a slot that a device
// (the keyboard on a window) drives and the next entry plugs it in again,
// and the waits on the title's log lines.
#include <gtest/gtest.h>

#include <string>

#include "kiln/input/input_system.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"

namespace kiln::xam {
namespace {

TEST(PadScriptTest, EntriesParseInFrameOrderWithTheirControls) {
  std::string error;
  const auto entries = PadScriptParse("30:1:A+LEFT+LT;10:0:;20:3:LS_RIGHT+RS_DOWN;40:2:OFF", &error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 4u);
  EXPECT_EQ((*entries)[0].frame, 10u);
  ASSERT_TRUE((*entries)[0].pad);
  EXPECT_EQ((*entries)[0].pad->buttons, 0);
  EXPECT_EQ((*entries)[1].slot, 3u);
  EXPECT_EQ((*entries)[1].pad->thumb_lx, 32767);
  EXPECT_EQ((*entries)[1].pad->thumb_ry, -32767);
  EXPECT_EQ((*entries)[2].pad->buttons, input::X_INPUT_GAMEPAD_A | input::X_INPUT_GAMEPAD_DPAD_LEFT);
  EXPECT_EQ((*entries)[2].pad->left_trigger, 255);
  EXPECT_FALSE((*entries)[3].pad) << "OFF unplugs the slot";
}

TEST(PadScriptTest, BadTextsAreRefusedWithTheirReason) {
  for (const char* text : {"10:0", "x:0:A", "10:4:A", "10:0:JUMP", "-1:0:A", "10::A", "99999999999999999999:0:A"}) {
    std::string error;
    EXPECT_FALSE(PadScriptParse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  EXPECT_TRUE(PadScriptParse("", &error));
}

TEST(PadScriptTest, FramesReplayTheEntriesOnTheVirtualPads) {
  ClearVirtualPads();
  PadScriptSet(*PadScriptParse("1:0:A;3:0:", nullptr));
  input::X_INPUT_STATE state;
  PadScriptAdvanceFrame();  // frame 0: nothing yet
  EXPECT_NE(XamInputGetState(0, 0, &state), 0u);
  PadScriptAdvanceFrame();  // frame 1
  ASSERT_EQ(XamInputGetState(0, 0, &state), 0u);
  EXPECT_EQ(state.gamepad.buttons, input::X_INPUT_GAMEPAD_A);
  PadScriptAdvanceFrame();
  PadScriptAdvanceFrame();  // frame 3
  ASSERT_EQ(XamInputGetState(0, 0, &state), 0u);
  EXPECT_EQ(state.gamepad.buttons, 0);
  EXPECT_EQ(PadScriptFrame(), 4u);
  PadScriptSet({});
  ClearVirtualPads();
}

TEST(PadScriptTest, OffUnplugsASlotADeviceDrivesUntilTheNextEntry) {
  ClearVirtualPads();
  // The keyboard's stand-in: a device state served for slot 0.
  input::InputSystem system(true);
  SetInputSystem(&system);
  input::X_INPUT_GAMEPAD keys;
  keys.buttons = input::X_INPUT_GAMEPAD_B;
  system.InjectState(0, keys);
  system.InjectState(1, keys);
  PadScriptSet(*PadScriptParse("1:0:OFF;3:0:A", nullptr));
  input::X_INPUT_STATE state;
  PadScriptAdvanceFrame();  // frame 0: the device's
  ASSERT_EQ(XamInputGetState(0, 0, &state), 0u);
  EXPECT_EQ(state.gamepad.buttons, input::X_INPUT_GAMEPAD_B);
  PadScriptAdvanceFrame();  // frame 1: unplugged
  EXPECT_NE(XamInputGetState(0, 0, &state), 0u);
  EXPECT_EQ(state.gamepad.buttons, 0);
  X_INPUT_VIBRATION v{1, 1};
  EXPECT_NE(XamInputSetState(0, &v), 0u);
  ASSERT_EQ(XamInputGetState(1, 0, &state), 0u) << "a slot the script leaves keeps its device";
  EXPECT_EQ(state.gamepad.buttons, input::X_INPUT_GAMEPAD_B);
  PadScriptAdvanceFrame();
  EXPECT_NE(XamInputGetState(0, 0, &state), 0u);
  PadScriptAdvanceFrame();  // frame 3: plugged in again with its buttons
  ASSERT_EQ(XamInputGetState(0, 0, &state), 0u);
  EXPECT_EQ(state.gamepad.buttons, input::X_INPUT_GAMEPAD_A);
  PadScriptSet({});
  ClearVirtualPads();
  ClearInputSystem(&system);
}

// A wait holds the frame count until a line holding its text was logged;
// the waits are met in order, a line logged before its wait is reached
// counts, and the frames after a wait count on from where it held.
TEST(PadScriptTest, AWaitHoldsTheScriptUntilTheTitleLogsItsLine) {
  std::string error;
  const auto entries = PadScriptParse("1:0:A;2:WAIT:lobby: open with;3:0:B;4:WAIT:lobby: open with;5:0:", &error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 5u);
  EXPECT_EQ((*entries)[1].wait_for, "lobby: open with");
  EXPECT_FALSE((*entries)[1].pad);
  for (const char* bad : {"10:WAIT:", "x:WAIT:text"}) EXPECT_FALSE(PadScriptParse(bad, &error)) << bad;

  ClearVirtualPads();
  PadScriptSet(*entries);
  input::X_INPUT_STATE state;
  auto buttons = [&] { return XamInputGetState(0, 0, &state) == 0u ? state.gamepad.buttons : -1; };
  PadScriptAdvanceFrame();
  PadScriptAdvanceFrame();  // frame 1: A
  EXPECT_EQ(buttons(), input::X_INPUT_GAMEPAD_A);
  for (int i = 0; i < 5; ++i) PadScriptAdvanceFrame();
  EXPECT_EQ(PadScriptFrame(), 2u) << "held at the wait";
  PadScriptNoteLine("main menu: open with 8 entries");
  PadScriptAdvanceFrame();
  EXPECT_EQ(PadScriptFrame(), 2u) << "another line does not meet it";
  // The line for the second wait comes too, before that wait is reached.
  PadScriptNoteLine("lobby: open with 4 menu entries");
  PadScriptNoteLine("lobby: open with 3 menu entries");
  PadScriptAdvanceFrame();
  PadScriptAdvanceFrame();  // frame 3: B
  EXPECT_EQ(buttons(), input::X_INPUT_GAMEPAD_B);
  PadScriptAdvanceFrame();
  PadScriptAdvanceFrame();  // frame 5: released
  EXPECT_EQ(buttons(), 0);
  EXPECT_EQ(PadScriptFrame(), 6u);
  PadScriptSet({});
  ClearVirtualPads();
}

}  // namespace
}  // namespace kiln::xam
