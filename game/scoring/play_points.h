// Participant points (pending, then banked), levels and the team sums of the
// result and in-game screens. Local games work on the four local records,
// networked games walk the participant map.
#pragma once

#include <cstdint>

#include "game/play/play_state.h"

namespace vantor {

void points_pending_set(ParticipantRecord& record, int32_t value);
void points_banked_set(ParticipantRecord& record, int32_t value);
void points_bank_pending(ParticipantRecord& record);

void participant_level_set(ParticipantRecord& record, int32_t level);
void participant_level_add(ParticipantRecord& record, int32_t n);
void participant_level2_add(ParticipantRecord& record, int32_t n);

void play_team_totals(const PlayState& state, int64_t* total0, int64_t* total1);
int32_t play_team_member_count(const PlayState& state, int32_t team);
int32_t play_team_scan(const PlayState& state, int32_t team);
int32_t team_points_pending(const PlayState& state, int32_t x);
int32_t team_points_banked(const PlayState& state, int32_t x);
int32_t team_points_total(const PlayState& state, int32_t x);
int32_t participant_points_total(const PlayState& state, int32_t x);
// The total the HUD shows over a target of that team: the team's pending
// points (in a local game those of the record with that index); 0 when not
// positive or while the script's totals flag is clear.
int32_t play_team_total(const PlayState& state, int32_t team);

// Ids 0..49 have their own text; any other id the fallback text.
const char* id_text_get(uint32_t id);

// The vectors of the first two entries of the shared block's vector list;
// both outputs are left as they are unless the list has two entries.
void params_first_two_vectors(float out1[4], float out2[4]);

}  // namespace vantor
