// The game-flow byte that lets the sign-in prompt show while the front end
// has the focus.
#pragma once

#include <cstdint>

namespace vantor {

uint8_t front_focus_flag();
void front_focus_flag_set(uint8_t value);

}  // namespace vantor
