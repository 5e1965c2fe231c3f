/*
 * Plain records, button bits and result codes shared by the input calls; a default-constructed pad
 * is at rest with nothing pressed.
 */
#pragma once

#include <cstdint>

namespace kiln::input {

// The controller state record in the platform's published layout.
struct X_INPUT_GAMEPAD {
  // OR of the button bits below: up with A is 0x0001 | 0x1000 = 0x1001.
  uint16_t buttons = 0;
  uint8_t left_trigger = 0;
  uint8_t right_trigger = 0;
  int16_t thumb_lx = 0;
  int16_t thumb_ly = 0;
  int16_t thumb_rx = 0;
  int16_t thumb_ry = 0;
};

struct X_INPUT_STATE {
  uint32_t packet_number = 0;
  X_INPUT_GAMEPAD gamepad;
};

// GetState compares pads with this to decide whether to step the packet number, so a field left
// out here would change without being noticed.
inline bool operator==(const X_INPUT_GAMEPAD& a, const X_INPUT_GAMEPAD& b) {
  return a.buttons == b.buttons && a.left_trigger == b.left_trigger &&
         a.right_trigger == b.right_trigger && a.thumb_lx == b.thumb_lx &&
         a.thumb_ly == b.thumb_ly && a.thumb_rx == b.thumb_rx && a.thumb_ry == b.thumb_ry;
}

enum : uint16_t {
  X_INPUT_GAMEPAD_DPAD_UP = 0x0001,
  X_INPUT_GAMEPAD_DPAD_DOWN = 0x0002,
  X_INPUT_GAMEPAD_DPAD_LEFT = 0x0004,
  X_INPUT_GAMEPAD_DPAD_RIGHT = 0x0008,
  X_INPUT_GAMEPAD_START = 0x0010,
  X_INPUT_GAMEPAD_BACK = 0x0020,
  X_INPUT_GAMEPAD_LEFT_THUMB = 0x0040,
  X_INPUT_GAMEPAD_RIGHT_THUMB = 0x0080,
  X_INPUT_GAMEPAD_LEFT_SHOULDER = 0x0100,
  X_INPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200,
  X_INPUT_GAMEPAD_GUIDE = 0x0400,
  X_INPUT_GAMEPAD_A = 0x1000,
  X_INPUT_GAMEPAD_B = 0x2000,
  X_INPUT_GAMEPAD_X = 0x4000,
  X_INPUT_GAMEPAD_Y = 0x8000,
};

// User indexes run from 0 to 3; a higher one gets X_ERROR_DEVICE_NOT_CONNECTED from GetState.
inline constexpr uint32_t kMaxUsers = 4;

// Result codes of the input calls.
inline constexpr uint32_t X_ERROR_SUCCESS = 0x00000000;
inline constexpr uint32_t X_ERROR_INVALID_PARAMETER = 0x00000057;
inline constexpr uint32_t X_ERROR_DEVICE_NOT_CONNECTED = 0x0000048F;

}  // namespace kiln::input
