// Keeping the play entries populated: an entry without a participant counts
// its respawn timer down, the round's rules decide whether a new
// participant may appear (lives, a free respawn, the respawn allowance), and
// the request goes to the session's participant spawner.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class Participant;
class ParticipantSpawner;
class PlaySessionObject;

// A respawn request: where and how the new participant appears.
struct StateRecord {
  Vec4 position;
  Vec4 facing;
  int32_t slot_word_a = -1;
  int32_t slot_word_b = -1;
  int32_t owner_value = 0;
  int32_t entry_index = 0;
  int32_t value_a = 0;
  int32_t value_b = 0;
  int32_t kind_value = 0;
};

// Hands the request to the spawner as a state component; the answer is the
// participant made for it here, null when none was made at once (the join
// failed, or the participant is built later on another machine's word).
Participant* named_component_attach(ParticipantSpawner* spawner, const StateRecord& record);

}  // namespace vantor
