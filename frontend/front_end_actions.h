// The front end's action state: the receiver of front-end event codes.
#pragma once

#include <cstdint>

namespace vantor {

// Until the menu's action callbacks exist, the registrations and invoked
// actions are kept on the state.
struct FrontEndActionState {
  int32_t last_event = -1;
  uint32_t callbacks_registered = 0;
  int32_t last_action = -1;
  int32_t last_action_argument = 0;
  // Cleared by every unsuspended play step.
  uint32_t action_state_word = 0;
  // Until the screens exist, the navigation the action queue ran last: the
  // action and its direction (1 forward, 0 back).
  int32_t last_navigation = -1;
  int32_t last_navigation_flag = 0;
};

FrontEndActionState* front_end_action_state();
// Hands the event code on to the action queue.
void action_dispatch_event(FrontEndActionState* dispatcher, int32_t event);
// Registers the front end's action callbacks on the state.
void action_callbacks_register(FrontEndActionState* state);
// Invokes the action callback registered for the action number.
void action_table_invoke(FrontEndActionState* state, int32_t action, int32_t argument);
// Posts event 24 (open the pause handling).
void front_end_pause_open();
// Installs the front end's rows of the action queue's action table.
void front_end_action_table_install();

}  // namespace vantor
