// The bonus a collected bonus pickup awards: one of seven, drawn from the
// mode's table. Most start a timed effect on the collector or on every other
// player; one makes an object on the collector and calls a script function.
// Each shows a floating message at the collector and plays a sound.
#pragma once

#include <cstdint>

namespace vantor {

class Participant;

// The bonus ids of modes 0, 1 and 2 (the title's data).
struct PickupBonusTables {
  uint32_t table0[3];
  uint32_t table1[5];
  uint32_t table2[8];
};
extern PickupBonusTables pickup_bonus_tables;

// Modes 0 to 2 pick a table; any other mode does nothing, not even a draw.
void pickup_award_bonus(Participant* collector, uint32_t mode);

}  // namespace vantor
