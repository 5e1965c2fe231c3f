#include "kiln/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "kiln/xam/xam_input.h"

namespace kiln::input {
namespace {

X_INPUT_GAMEPAD PadWithA() {
  X_INPUT_GAMEPAD pad;
  pad.buttons = X_INPUT_GAMEPAD_A;
  pad.thumb_lx = 1234;
  return pad;
}

TEST(InputSystemTest, ServesInjectedSlotsAndReportsMissingOnes) {
  auto input = CreateDefaultInputSystem(true);
  xam::SetInputSystem(input.get());
  input->InjectState(1, PadWithA());
  X_INPUT_STATE state;
  state.packet_number = 99;
  state.gamepad.buttons = 0xFFFF;
  EXPECT_EQ(xam::XamInputGetState(0, 1, &state), X_ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(state.gamepad.buttons, 0);  // a missing pad reads as all zero
  EXPECT_EQ(xam::XamInputGetState(1, 1, &state), X_ERROR_SUCCESS);
  EXPECT_EQ(state.gamepad.buttons, 0x1000);
  EXPECT_EQ(state.gamepad.thumb_lx, 1234);
  uint32_t packet = state.packet_number;
  EXPECT_EQ(xam::XamInputGetState(1, 1, &state), X_ERROR_SUCCESS);
  EXPECT_EQ(state.packet_number, packet);  // unchanged pad, same packet
  input->InjectState(1, std::nullopt);
  EXPECT_EQ(xam::XamInputGetState(1, 1, &state), X_ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(xam::XamInputGetState(4, 1, &state), X_ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(xam::XamInputGetState(0xFFFFFFFF, 1, &state), X_ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(xam::XamInputGetState(1, 1, nullptr), X_ERROR_INVALID_PARAMETER);
  input->InjectState(1, PadWithA());
  input.reset();  // unbinds itself
  EXPECT_EQ(xam::XamInputGetState(1, 1, &state), X_ERROR_DEVICE_NOT_CONNECTED);
}

// While an overlay holds input every slot, even an empty one, is a connected
// pad with nothing pressed.
TEST(InputSystemTest, InactiveCallbackGivesNeutralConnectedState) {
  auto input = CreateDefaultInputSystem(true);
  input->InjectState(0, PadWithA());
  bool active = false;
  input->SetActiveCallback([&] { return active; });
  for (uint32_t slot : {0u, 2u}) {
    X_INPUT_STATE state;
    EXPECT_EQ(input->GetState(slot, &state), X_ERROR_SUCCESS) << slot;
    EXPECT_EQ(state.gamepad, X_INPUT_GAMEPAD{}) << slot;
  }
  active = true;
  X_INPUT_STATE state;
  EXPECT_EQ(input->GetState(0, &state), X_ERROR_SUCCESS);
  EXPECT_EQ(state.gamepad.buttons, X_INPUT_GAMEPAD_A);
  EXPECT_EQ(input->GetState(2, &state), X_ERROR_DEVICE_NOT_CONNECTED);
}

// Space is A, Escape B, the arrows the d-pad, Enter START; where the title
// lets Enter confirm it presses A with START, and only Enter does.
TEST(InputSystemTest, KeyboardMapping) {
  struct Case {
    std::set<int32_t> keys;
    bool enter_confirms;
    uint16_t buttons;
    int16_t lx, ly;
  } cases[] = {
      {{}, false, 0, 0, 0},
      {{}, true, 0, 0, 0},
      {{SDLK_SPACE}, false, X_INPUT_GAMEPAD_A, 0, 0},
      {{SDLK_ESCAPE, SDLK_RETURN}, false, X_INPUT_GAMEPAD_B | X_INPUT_GAMEPAD_START, 0, 0},
      {{SDLK_RETURN}, false, X_INPUT_GAMEPAD_START, 0, 0},
      {{SDLK_RETURN}, true, X_INPUT_GAMEPAD_START | X_INPUT_GAMEPAD_A, 0, 0},
      {{SDLK_ESCAPE}, true, X_INPUT_GAMEPAD_B, 0, 0},
      {{SDLK_TAB}, true, X_INPUT_GAMEPAD_BACK, 0, 0},
      {{SDLK_UP, SDLK_LEFT}, false, X_INPUT_GAMEPAD_DPAD_UP | X_INPUT_GAMEPAD_DPAD_LEFT, 0, 0},
      {{SDLK_DOWN, SDLK_RIGHT}, true, X_INPUT_GAMEPAD_DPAD_DOWN | X_INPUT_GAMEPAD_DPAD_RIGHT, 0, 0},
      {{SDLK_w, SDLK_d}, false, 0, INT16_MAX, INT16_MAX},
      {{SDLK_a, SDLK_s}, false, 0, INT16_MIN, INT16_MIN},
      {{SDLK_a, SDLK_d}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    X_INPUT_GAMEPAD pad = InputSystem::GamepadFromKeys(c.keys, c.enter_confirms);
    EXPECT_EQ(pad.buttons, c.buttons);
    EXPECT_EQ(pad.thumb_lx, c.lx);
    EXPECT_EQ(pad.thumb_ly, c.ly);
  }
}

// Enter confirms until the title says otherwise, through the input export's
// setting as well as directly.
TEST(InputSystemTest, EnterConfirmsUntilTheTitleTurnsItOff) {
  InputSystem input(true);
  EXPECT_TRUE(input.enter_confirms());
  xam::SetInputSystem(&input);
  xam::SetKeyboardEnterConfirms(false);
  EXPECT_FALSE(input.enter_confirms());
  xam::SetKeyboardEnterConfirms(true);
  EXPECT_TRUE(input.enter_confirms());
  xam::ClearInputSystem(&input);
}

}  // namespace
}  // namespace kiln::input
