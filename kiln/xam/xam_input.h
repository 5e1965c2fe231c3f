#pragma once

#include <cstdint>
#include <optional>

#include "kiln/input/input_types.h"

namespace kiln::input {
class InputSystem;
}

namespace kiln::xam {

// The input system the input exports serve; the runtime sets it after
// building input and clears it before destroying it.
void SetInputSystem(input::InputSystem* system);
// Unbinds system if it is the bound one; an input system does this itself
// when destroyed.
void ClearInputSystem(input::InputSystem* system);

// 0 with the slot's state; non-zero (device not connected) when no pad is
// there or no input system exists.
uint32_t XamInputGetState(uint32_t user_index, uint32_t flags, input::X_INPUT_STATE* state);

// The two motor speeds of a controller.
struct X_INPUT_VIBRATION {
  uint16_t left_motor_speed = 0;
  uint16_t right_motor_speed = 0;
};
// Records the speeds for the slot; 1167 when no controller is there.
uint32_t XamInputSetState(uint32_t user_index, const X_INPUT_VIBRATION* vibration);

// The keyboard's Enter: START alone (false) or START with A, so that it
// also confirms (true, the default). The title sets it where START has or
// has not a meaning of its own; nothing while no input system is bound.
void SetKeyboardEnterConfirms(bool on);

// Tests: a virtual pad served for the slot ahead of the input system (none
// removes it), and the last speeds set for a slot.
void SetVirtualPad(uint32_t user_index, std::optional<input::X_INPUT_GAMEPAD> pad);
// The slot reads as unplugged ahead of the input system, whatever device
// (the keyboard too) drives it there, until a virtual pad is set or removed.
void SetVirtualPadUnplugged(uint32_t user_index);
void ClearVirtualPads();
std::optional<X_INPUT_VIBRATION> LastVibration(uint32_t user_index);

}  // namespace kiln::xam
