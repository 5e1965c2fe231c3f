/*
 * Moves a participant's points from pending to banked, keeps its levels with their totals and best
 * values, and sums points, scores and levels by team. The setters change one record and pass some
 * changes on to the current statistics, while the sums only read the play state. The point sums
 * take their index as a team when the participant map has entries and as a local record's index
 * when it is empty. Two small lookups, for id texts and for a pair of shared vectors, stand apart
 * from the rest.
 */
#include "game/scoring/play_points.h"

#include "core/shared/shared_object.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/scoring/stats_record.h"
#include "game/flow/state_requests.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// A record without an owner counts; one with an owner counts unless that owner is marked as
// excluded. A null record never counts.
bool counted(const ParticipantRecord* r) {
  return r && (!r->owner || !shared_object_excluded_get(r->owner));
}

// A local record by team-or-record index (record 0 for -1); null outside 0..3.
const ParticipantRecord* local_record(const PlayState& s, int32_t x) {
  if (x == -1) return &s.records[0];
  if (x < 0 || x >= pc::kLocalPlayers) return nullptr;
  return &s.records[x];
}

constexpr const char* kIdTexts[50] = {
    "ID 0",  "ID 1",  "ID 2",  "ID 3",  "ID 4",  "ID 5",  "ID 6",  "ID 7",  "ID 8",  "ID 9",
    "ID 10", "ID 11", "ID 12", "ID 13", "ID 14", "ID 15", "ID 16", "ID 17", "ID 18", "ID 19",
    "ID 20", "ID 21", "ID 22", "ID 23", "ID 24", "ID 25", "ID 26", "ID 27", "ID 28", "ID 29",
    "ID 30", "ID 31", "ID 32", "ID 33", "ID 34", "ID 35", "ID 36", "ID 37", "ID 38", "ID 39",
    "ID 40", "ID 41", "ID 42", "ID 43", "ID 44", "ID 45", "ID 46", "ID 47", "ID 48", "ID 49",
};
constexpr const char* kIdFallbackText = "ID ?";

}  // namespace

void points_pending_set(ParticipantRecord& r, int32_t value) { r.pending_points = value; }
void points_banked_set(ParticipantRecord& r, int32_t value) { r.banked_points = value; }

// Banked 100 and pending 30 become 130 and 0. The statistics must take the pending value before it
// is cleared, and a second call then adds nothing. The sum is made unsigned, so an overflow wraps
// instead of being undefined.
void points_bank_pending(ParticipantRecord& r) {
  r.banked_points = int32_t(uint32_t(r.banked_points) + uint32_t(r.pending_points));
  if (StatsRecord* stats = current_stats_get())
    stats_word_add(stats->data(), stat_off::tally_e, uint32_t(r.pending_points));
  r.pending_points = 0;
}

void participant_level_set(ParticipantRecord& r, int32_t level) {
  r.level = level;
  // A level set directly to 1 also starts the total and the best value if they are still 0. Higher
  // levels set this way change neither; participant_level_add is what raises them.
  if (level == 1) {
    if (r.level_total == 0) r.level_total = 1;
    if (r.level_best == 0) r.level_best = 1;
  }
  // The best level in the statistics is raised only while table 0 is selected.
  if (selected_table_get() != 0) return;
  if (StatsRecord* stats = current_stats_get()) stats_raise_best_level(stats->data(), uint32_t(r.level));
}

// With level 3, total 10 and best 4, adding 2 gives level 5, total 12 and best 5. The new level
// goes through participant_level_set so that the statistics see it too.
void participant_level_add(ParticipantRecord& r, int32_t n) {
  r.level_total += n;
  const int32_t next = r.level + n;
  if (next > r.level_best) r.level_best = next;
  participant_level_set(r, next);
}

void participant_level2_add(ParticipantRecord& r, int32_t n) {
  r.level2() += n;
  r.level2_total() += n;
  if (r.level2() > r.level2_best()) r.level2_best() = r.level2();
  if (r.level2() == 1) {
    if (r.level2_total() == 0) r.level2_total() = 1;
    if (r.level2_best() == 0) r.level2_best() = 1;
  }
}

void play_team_totals(const PlayState& s, int64_t* total0, int64_t* total1) {
  *total0 = 0;
  *total1 = 0;
  for (const auto& [key, r] : s.participants) {
    if (!r) continue;
    // Mode 7 sums score_alt in place of score. A participant whose team is neither 0 nor 1 adds to
    // neither total.
    const int64_t value = s.settings.mode == 7 ? int64_t(r->score_alt) : r->score;
    if (r->team == 0) *total0 += value;
    if (r->team == 1) *total1 += value;
  }
}

int32_t play_team_member_count(const PlayState& s, int32_t team) {
  const ParticipantRecord* first = &s.records[0];
  int32_t count = first->team == team ? 1 : 0;
  for (const auto& [key, r] : s.participants) {
    // The first record was judged above by its team alone, so it is skipped here or it would be
    // counted twice.
    if (r == first || !counted(r)) continue;
    if (team == -1 || r->team == team) ++count;
  }
  return count;
}

int32_t play_team_scan(const PlayState& s, int32_t team) {
  const ParticipantRecord* first = &s.records[0];
  if (team == -1) team = first->team;
  int64_t sum = first->team == team ? first->level : 0;
  for (const auto& [key, r] : s.participants) {
    if (r == first || !counted(r) || r->team != team) continue;
    sum += r->level;
  }
  // The divisor follows the same rules as the sum: the first record by team alone, the others only
  // if counted. Levels 3, 4 and 4 give 11 / 3 = 3, and a team with no members gives 0 instead of a
  // division by zero.
  const int32_t count = play_team_member_count(s, team);
  return count == 0 ? 0 : int32_t(sum / count);
}

int32_t team_points_pending(const PlayState& s, int32_t x) {
  if (!s.participants.empty()) {
    int32_t sum = 0;
    for (const auto& [key, r] : s.participants) {
      if (r && r->team == x) sum = int32_t(uint32_t(sum) + uint32_t(r->pending_points));
    }
    return sum;
  }
  const ParticipantRecord* r = local_record(s, x);
  return r ? r->pending_points : 0;
}

// A negative bank reads as 0, but only after summing: banked values of 50 and -80 in one team give
// 0, not 50. The pending sum has no such floor, so team_points_total can still be negative.
int32_t team_points_banked(const PlayState& s, int32_t x) {
  if (!s.settings.banked_points_on) return 0;
  int32_t value = 0;
  if (!s.participants.empty()) {
    for (const auto& [key, r] : s.participants) {
      if (r && r->team == x) value = int32_t(uint32_t(value) + uint32_t(r->banked_points));
    }
  } else if (const ParticipantRecord* r = local_record(s, x)) {
    value = r->banked_points;
  }
  return value > 0 ? value : 0;
}

int32_t team_points_total(const PlayState& s, int32_t x) {
  return int32_t(uint32_t(team_points_banked(s, x)) + uint32_t(team_points_pending(s, x)));
}

int32_t participant_points_total(const PlayState& s, int32_t x) {
  // With participants in the map the pending part is record 0's, whatever x is, while the banked
  // part is still that of team x.
  const ParticipantRecord* r = !s.participants.empty() ? &s.records[0] : local_record(s, x);
  const int32_t pending = r ? r->pending_points : 0;
  return int32_t(uint32_t(team_points_banked(s, x)) + uint32_t(pending));
}

int32_t play_team_total(const PlayState& s, int32_t team) {
  if (!script_game_vars.hud_totals_label) return 0;
  const int32_t total = team_points_pending(s, team);
  return total > 0 ? total : 0;
}

// The id is unsigned, so a negative value passed in becomes a large one and gets the fallback
// text.
const char* id_text_get(uint32_t id) { return id < 50 ? kIdTexts[id] : kIdFallbackText; }

void params_first_two_vectors(float out1[4], float out2[4]) {
  const auto* shared = static_cast<const SharedParams*>(global_params_get());
  if (!shared) return;
  const auto* list = static_cast<const VectorList*>(data_handle_resolve(shared->vector_list));
  // The count is compared as signed, so one above INT32_MAX reads as negative and is refused as
  // too short.
  if (!list || !list->entries.data || static_cast<int32_t>(list->entries.count) < 2) return;
  const auto* entries = static_cast<const VectorListEntry*>(list->entries.data);
  for (int i = 0; i < 4; ++i) {
    out1[i] = entries[0].vector[i];
    out2[i] = entries[1].vector[i];
  }
}

}  // namespace vantor
