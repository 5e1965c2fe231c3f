// Game flow's side of a play: the start of play, the in-game update that
// runs the end countdown, and the handler that closes an ended play.
#pragma once

#include <cstdint>

namespace vantor {

// Set by game flow to force the end countdown to zero.
extern uint8_t play_skip_byte;

void play_start();
// Runs the end countdown by the frame time step; either low bit of the
// input record's flag byte ends play at once while the countdown runs.
void play_ingame_update(uint8_t input_flags);
void play_end_handle();

}  // namespace vantor
