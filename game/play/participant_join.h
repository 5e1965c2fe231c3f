// Creating the participants of a play: the join listener's handler makes one
// participant object for a joining player, and a play's start joins every
// local player whose user has a controller slot.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class Participant;

// What a join carries: the play entry, the user's controller slot, the
// place and the owning peer.
struct ParticipantJoinMessage {
  int32_t play_entry_index = 0;
  int32_t user_slot = 0;
  int32_t player_index = 0;
  int32_t colour_number = 1;
  int32_t variant = 0;
  Vec4 position;
};

// participant_join_handle: the new participant, or null when none was made.
Participant* participant_join_handle(const ParticipantJoinMessage& message, int32_t sender);
// One participant for every play entry in use whose user has a controller
// slot, at the play field's start point of the entry's index, oldest first.
// Answers how many were made.
int32_t participants_join_local();

}  // namespace vantor
