// The pads' rumble in play: a local player's pad rumbles for a moment when
// its participant is defeated, only while that player's Vibration option is
// on; the play's steps stop it when its time has run, and the play's end
// stops every pad.
#pragma once

#include <cstdint>

namespace vantor {

// The user record's pad rumbles at the defeat's levels, when the user's
// player record has the Vibration option on; nothing without a pad.
void pad_rumble_defeat(int32_t user);
// Time passes: a rumble whose time has run is stopped.
void pad_rumble_step(float dt);
// Every running rumble stopped.
void pad_rumble_stop_all();

}  // namespace vantor
