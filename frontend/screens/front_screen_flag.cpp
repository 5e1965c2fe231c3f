/*
 * Holds two shared bytes; front_flags_reset raises just the rebuild request.
 */
#include "frontend/screens/front_screen_flag.h"

namespace vantor {

uint8_t front_screen_flag = 0;
uint8_t front_rebuild_request = 0;

void front_flags_reset() { front_rebuild_request = 1; }

}  // namespace vantor
