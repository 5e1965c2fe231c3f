#pragma once

#include <cstdint>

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

}  // namespace kiln::xam
