// A byte that one front-end screen clears when it is built and sets later;
// the online step re-applies the online modes only while it is set.
#pragma once

#include <cstdint>

namespace vantor {

extern uint8_t front_screen_flag;

}  // namespace vantor
