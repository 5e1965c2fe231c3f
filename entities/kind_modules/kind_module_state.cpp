/*
 * Keeps one shared record, built zeroed on first use; disarming leaves flag 3 as it was, while a
 * reset zeroes everything.
 */
#include "entities/kind_modules/kind_module_state.h"

namespace vantor {

KindModuleState& kind_module_state() {
  static KindModuleState state;
  return state;
}

void kind_state_reset() { kind_module_state() = KindModuleState{}; }

void kind_state_arm() {
  kind_module_state().flags[1] = 1;
  kind_module_state().flags[3] = 1;
}

void kind_state_disarm() { kind_module_state().flags[1] = 0; }

}  // namespace vantor
