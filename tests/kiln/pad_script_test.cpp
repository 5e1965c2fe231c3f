// Scripted pads: the text's entries in frame order, their buttons, sticks
// and triggers, refused texts with their reason, and the frame-by-frame
// replay through the virtual pads, where OFF unplugs a slot that a device
// (the keyboard on a window) drives and the next entry plugs it in again.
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

}  // namespace
}  // namespace kiln::xam
