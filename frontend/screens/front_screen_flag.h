// A byte that one front-end screen clears when it is built and sets later;
// the online step re-applies the online modes only while it is set.
#pragma once

#include <cstdint>

namespace vantor {

extern uint8_t front_screen_flag;

// The front end's rebuild request: set when the front end is entered or
// comes back to the menu; a screen that serves it clears it.
extern uint8_t front_rebuild_request;
void front_flags_reset();

}  // namespace vantor
