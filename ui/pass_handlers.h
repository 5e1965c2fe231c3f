// The widget layer's handlers in the drawing hub's pass table (passes 3, 6,
// 7 and 9).
#pragma once

#include <cstdint>

namespace vantor {

// pending: the widget toolkit's drawing arrives with its screens and stages;
// each draws nothing and answers 0 meanwhile.
uint32_t ui_pass3_handler(uint32_t argument);
uint32_t ui_pass6_handler(uint32_t argument);
uint32_t ui_pass7_handler(uint32_t argument);
uint32_t ui_pass9_handler(uint32_t argument);

}  // namespace vantor
