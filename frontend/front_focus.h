// The front-end focus flag.
#pragma once

#include <cstdint>

namespace vantor {

void front_set_focus_flag(uint8_t flag);
uint8_t front_focus_flag();

}  // namespace vantor
