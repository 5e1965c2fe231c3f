#include "frontend/front_end_actions.h"

#include <array>

#include "core/action_queue.h"
#include "frontend/constants.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
constexpr int32_t kEventPauseOpen = 24;

void navigate(int32_t action, int32_t flag) {
  FrontEndActionState* state = front_end_action_state();
  state->last_navigation = action;
  state->last_navigation_flag = flag;
}

std::array<ActionRecord, fc::kActionCount> make_action_rows() {
  std::array<ActionRecord, fc::kActionCount> rows{};
  for (int32_t i = 0; i < fc::kActionCount; ++i) rows[size_t(i)] = {i, fc::kActionTitleFirstMessage + i, &navigate};
  return rows;
}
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

void front_end_action_table_install() {
  static const std::array<ActionRecord, fc::kActionCount> rows = make_action_rows();
  action_table_install(rows.data(), rows.size());
}

void front_end_pause_open() { action_dispatch_event(front_end_action_state(), kEventPauseOpen); }

}  // namespace vantor
