// The once-per-frame update of a play in progress: the world objects'
// submission for drawing (their spawn effects and spawn pieces). It moves
// nothing of the simulation.
#pragma once

#include <cstdint>

namespace vantor {

class PlaySessionObject;

extern uint32_t world_frame_counter;

// Called by the play's variable update with the measured frame time.
void world_frame_update(PlaySessionObject* session, float frame_time);

}  // namespace vantor
