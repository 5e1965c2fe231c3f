/*
 * Counts UI frames and sums their time steps; init zeroes both, and shutdown empties the modal
 * stack, destroying the pages still open.
 */
#include "ui/ui_toolkit.h"

#include "ui/ui_modal_stack.h"

namespace vantor {

namespace {
uint32_t g_frame_counter = 0;
float g_ui_time = 0.0f;
}  // namespace

void ui_toolkit_init() {
  g_frame_counter = 0;
  g_ui_time = 0.0f;
}

void ui_toolkit_shutdown() { ui_modal_clear(); }
void ui_step_begin() {}
void ui_step_end() {}

void ui_frame_counter_step(float dt) {
  ++g_frame_counter;
  g_ui_time += dt;
}

uint32_t ui_frame_counter() { return g_frame_counter; }

}  // namespace vantor
