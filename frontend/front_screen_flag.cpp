/*
 * Defines the shared byte, which starts at 0.
 */
#include "frontend/front_screen_flag.h"

namespace vantor {

uint8_t front_screen_flag = 0;

}  // namespace vantor
