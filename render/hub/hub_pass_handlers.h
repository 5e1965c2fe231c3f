// The drawing hub's own pass handlers in its table. The two world handlers
// draw the world's draw-command frame inside the scene target: in play
// (pass 3, set mask 1) and outside it (set mask 2).
#pragma once

#include <cstdint>

namespace vantor {

uint32_t hub_pass0_handler(uint32_t argument);
uint32_t hub_pass3_handler_a(uint32_t argument);
uint32_t hub_pass3_handler_b(uint32_t argument);
// Reads the one-frame request byte.
uint32_t hub_pass3_handler_c(uint32_t argument);
uint32_t hub_pass7_handler(uint32_t argument);

}  // namespace vantor
