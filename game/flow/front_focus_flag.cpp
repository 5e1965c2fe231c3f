#include "game/flow/front_focus_flag.h"

namespace vantor {

namespace {
// The front end starts with the focus.
uint8_t g_front_focus_flag = 1;
}  // namespace

uint8_t front_focus_flag() { return g_front_focus_flag; }
void front_focus_flag_set(uint8_t value) { g_front_focus_flag = value; }

}  // namespace vantor
