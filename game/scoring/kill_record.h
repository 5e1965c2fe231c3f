// Booking a kill for the participant credited with it: the play state's
// counters and the current statistics, the scripts' notice, the points by
// the victim's type with the team scaling and the x5 bonus, the scores, the
// two milestone stocks with their sounds and texts, and the points popup.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "game/play/play_state.h"

namespace vantor {

class Participant;

// Nothing unless the record, the victim and the owner exist, the owner is a
// participant (type 1) that is available as a target (shared-object bit
// 11), the record's kind is not 0, 2 or 4, and the owner may score.
void kill_record_stats(const HitRecord* record, Entity* victim);
// Whether the owner's kills earn anything in the current game mode.
bool killer_may_score(const Participant* owner);
// The kind id (1..51) that spawns or counts a type number; 0 for the others.
int32_t kind_id_for_type_number(int32_t type_number);
// The victim's points before the team scaling (the owner's entry gives the
// type-24 count; null counts as none).
int32_t kill_base_points(const Entity* victim, PlayEntry* entry);

}  // namespace vantor
