/*
 * Stores one byte as given; it reads 0 until first set.
 */
#include "frontend/front_focus.h"

namespace vantor {

namespace {
uint8_t g_focus_flag = 0;
}  // namespace

void front_set_focus_flag(uint8_t flag) { g_focus_flag = flag; }
uint8_t front_focus_flag() { return g_focus_flag; }

}  // namespace vantor
