// The twelve player slots' localised labels and images, as the after-game
// screens show them.
#pragma once

#include <cstdint>

namespace vantor {

// Slots 0 to 11; other slots give an empty text.
const char* player_slot_label(int32_t slot);
const char* player_slot_image(int32_t slot);

}  // namespace vantor
