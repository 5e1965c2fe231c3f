/*
 * Ignores the argument in each handler and returns 0, keeping no state.
 */
#include "ui/pass_handlers.h"

namespace vantor {

uint32_t ui_pass3_handler(uint32_t) { return 0; }
uint32_t ui_pass6_handler(uint32_t) { return 0; }
uint32_t ui_pass7_handler(uint32_t) { return 0; }
uint32_t ui_pass9_handler(uint32_t) { return 0; }

}  // namespace vantor
