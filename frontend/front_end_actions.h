// The front end's action state: the receiver of front-end event codes.
#pragma once

#include <cstdint>

namespace vantor {

struct FrontEndActionState {
  int32_t last_event = -1;
};

FrontEndActionState* front_end_action_state();
// Hands the event code on to the action queue.
void action_dispatch_event(FrontEndActionState* dispatcher, int32_t event);
// Posts event 24 (open the pause handling).
void front_end_pause_open();

}  // namespace vantor
