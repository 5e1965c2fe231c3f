// Keeping the play entries populated: an entry without a participant counts
// its respawn timer down, the round's rules decide whether a new
// participant may appear (lives, a free respawn, the respawn allowance), and
// the request goes to the session's participant spawner.
#pragma once

#include <cstdint>

#include "game/scoring/event_channels.h"

namespace vantor {

class Participant;
class ParticipantSpawner;
class PlaySessionObject;

// Hands the request to the spawner as a state component; the answer is the
// participant made for it here, null when none was made at once (the join
// failed, or the participant is built later on another machine's word).
Participant* named_component_attach(ParticipantSpawner* spawner, const StateRecord& record);

}  // namespace vantor
