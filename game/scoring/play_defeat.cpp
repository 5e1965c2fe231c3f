/*
 * Writes what a defeat leaves behind in the play entry, the participant's record, the current
 * statistics and the states of the props. The functions don't call one another, so the caller
 * decides which of them run and in what order.
 */
#include "game/scoring/play_defeat.h"

#include "game/scoring/kill_record.h"
#include "game/props/script_prop.h"
#include "game/scoring/stats_record.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {
constexpr int32_t kHazardAftermath = 2;
constexpr int32_t kHazardTouched = 1;
}  // namespace

void play_defeat_entry_write(PlayState& state, int32_t entry, const Vec4* position, const Vec4* direction) {
  PlayEntry* e = play_entry_get(state, entry);
  if (!e) return;
  const float p[4] = {position->x, position->y, position->z, position->w};
  const float d[4] = {direction->x, direction->y, direction->z, direction->w};
  for (int i = 0; i < 4; ++i) {
    e->defeat_direction()[i] = d[i];
    e->defeat_position()[i] = p[i];
  }
  e->defeat_stamp() = script_game_vars.stamp_value;
}

void play_defeat_record_count(PlayState& state, int32_t record) {
  ParticipantRecord* r = play_record_get(state, record);
  if (!r) return;
  // The test must come before the increment: only a count of 0 marks the first defeat, and later
  // ones leave the kept score alone.
  if (r->defeat_count() == 0) r->score_at_first_defeat() = r->score;
  r->defeat_count() += 1;
  r->defeated_mark() = 1;
}

int32_t play_defeat_pool_take(PlayState& state, int32_t record) {
  ParticipantRecord* r = play_record_get(state, record);
  if (!r) return 0;
  const int32_t carried = r->carried_count();
  int32_t half = 0;
  if (script_game_vars.play_mode_shared_pool) {
    // A team total of 7 gives 3 and -7 gives -3. The whole half comes off this record's pool_count
    // and is not spread over the team.
    half = team_pool_total(state, r->team) / 2;  // toward zero
    r->pool_count() -= half;
  }
  r->carried_count() = 0;
  // The sum is made in 64 bits so that it can't overflow before the clamp: 2147483647 carried plus
  // 5 returns 2147483647.
  const int64_t drop = int64_t(carried) + half;
  return drop > INT32_MAX ? INT32_MAX : drop < INT32_MIN ? INT32_MIN : int32_t(drop);
}

void play_defeat_stats_add(int32_t instigator_type) {
  if (StatsRecord* stats = current_stats_get())
    stats_add_death(stats->data(), kind_id_for_type_number(instigator_type), 1);
}

void play_defeat_hazard_states(ScriptProp* touched) {
  const PropListNode& list = prop_list();
  // The walk ends at the node with a null owner. A touched prop that is in the list takes state 2
  // here first, so its own state must be set after the loop.
  for (const PropListNode* node = list.next; node->owner; node = node->next)
    prop_set_override_state(node->owner, kHazardAftermath);
  if (touched) prop_set_override_state(touched, kHazardTouched);
}

}  // namespace vantor
