// The once-per-frame update of a play in progress, run by the play game
// state's variable update: the render passes' hand-over and the world
// objects' submission for drawing (their spawn effects and spawn pieces).
// It moves nothing of the simulation.
#pragma once

#include <cstdint>

namespace vantor {

class PlaySessionObject;

extern uint32_t world_frame_counter;

// The previous frame's render phase is joined and this frame's launched
// with frame_delta, then the objects are submitted, and while the play runs
// the music parameters follow the frame. pending: the batch hand-over, the
// effect time, the effect, draw-command and floating-text steps join here
// with their subsystems.
void world_frame_update(PlaySessionObject* session, float frame_time);
// The background track's level and its fed value (the session's activity),
// once per frame.
void music_parameters_update(float frame_time, float activity);

}  // namespace vantor
