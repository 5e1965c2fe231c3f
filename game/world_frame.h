// The once-per-frame update of a play in progress, run by the play game
// state's variable update.
#pragma once

namespace vantor {

class PlaySessionObject;

// The render passes' hand-over: the previous frame's phase is joined and
// this frame's launched with frame_delta. pending: the batch hand-over, the
// effect time, the object submission, the effect, draw-command and
// floating-text steps and the music parameters join here with their
// subsystems.
void world_frame_update(PlaySessionObject* session, float frame_time);

}  // namespace vantor
