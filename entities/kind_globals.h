// Globals of the entity kinds that game flow reads or resets.
#pragma once

#include <cstdint>

namespace vantor {

// Set to 1 by an entity kind during play; cleared when the world is reset.
extern uint32_t play_flag_word;

}  // namespace vantor
