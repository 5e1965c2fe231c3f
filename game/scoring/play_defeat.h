// What a participant's defeat and its absorbed hits write into the play
// state and the statistics. An index outside the tables writes nothing.
#pragma once

#include <cstdint>

#include "game/play/play_state.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class ScriptProp;

// The entry keeps the defeat's stamp (the script variables' stamp value),
// position and direction.
void play_defeat_entry_write(PlayState& state, int32_t entry, const Vec4* position, const Vec4* direction);
// The first defeat keeps the record's score; the count rises and the mark
// is set.
void play_defeat_record_count(PlayState& state, int32_t record);
// The carried items, plus in shared-pool mode half the team's pool (toward
// zero, taken from the record's pool), leave the record: the amount dropped.
int32_t play_defeat_pool_take(PlayState& state, int32_t record);
// The death count of the instigator's kind in the current statistics.
void play_defeat_stats_add(int32_t instigator_type);
// Every prop takes state 2, then the touched one state 1.
void play_defeat_hazard_states(ScriptProp* touched);

}  // namespace vantor
