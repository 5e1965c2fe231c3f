/*
 * Forwards the pass to action_table_draw with the shared action_state, adding nothing.
 */
#include "frontend/model/menu_pass_draw.h"

#include "frontend/flow/action_table.h"

namespace vantor {

void menu_pass10_draw() { action_table_draw(&action_state); }

}  // namespace vantor
