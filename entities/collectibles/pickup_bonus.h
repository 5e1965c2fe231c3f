// The bonus a collected bonus pickup awards: one of seven, drawn from the
// mode's table. Most start a timed effect on the collector or on every other
// player; one makes an object on the collector and calls a script function.
// Each shows a floating message at the collector and plays a sound.
#pragma once

#include <cstdint>

namespace vantor {

class Participant;

// Modes 0 to 2 pick a table; any other mode does nothing, not even a draw.
void pickup_award_bonus(Participant* collector, uint32_t mode);

}  // namespace vantor
