#include "frontend/front_end_actions.h"

#include "core/action_queue.h"

namespace vantor {

namespace {
constexpr int32_t kEventPauseOpen = 24;
}  // namespace

FrontEndActionState* front_end_action_state() {
  static FrontEndActionState state;
  return &state;
}

// Codes the menu handles itself arrive with the menu's action table.
void action_dispatch_event(FrontEndActionState* dispatcher, int32_t event) {
  if (!dispatcher) return;
  dispatcher->last_event = event;
  action_queue_append(action_queue_get(), event, 0);
}

void action_callbacks_register(FrontEndActionState* state) {
  if (state) ++state->callbacks_registered;
}

void action_table_invoke(FrontEndActionState* state, int32_t action, int32_t argument) {
  if (!state) return;
  state->last_action = action;
  state->last_action_argument = argument;
}

void front_end_pause_open() { action_dispatch_event(front_end_action_state(), kEventPauseOpen); }

}  // namespace vantor
