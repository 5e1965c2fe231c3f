// The once-per-frame update of a play in progress, run by the play game
// state's variable update: the render passes' and the particles' hand-over,
// the effect time, the world objects' submission for drawing with the spawn
// pieces, the shatter fragments, the strips and the floating texts, and the
// music parameters. It moves nothing of the simulation.
#pragma once

#include <cstdint>

#include "entities/world/world_submit.h"

namespace vantor {

class PlaySessionObject;

extern uint32_t world_frame_counter;
// The play's suspension as the latest update saw it; the particles read it.
extern uint8_t suspended_latch;

void world_frame_update(PlaySessionObject* session, float frame_time);
// Whether the frame's walk hands an object of these flags to its
// submission: one in the walk (neither queued nor a participant) that the
// submission does something for. One mask for both tests: the walk reads
// every object's flags, and two branches a slot cost more than one.
constexpr bool world_frame_submits(uint32_t flags) {
  return (flags & (kObjectQueued | kObjectParticipant | kSpawning | kObjectHidden)) == kSpawning;
}
// The background track's level and its fed value (the session's activity),
// once per frame.
void music_parameters_update(float frame_time, float activity);

}  // namespace vantor
