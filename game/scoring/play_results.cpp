/*
 * Turns the end of a play into a PlayResults record and commits it. Each flow's routine starts
 * from an initialised record, fills it from the session, the local participant and the play
 * entries, and hands it to that flow's commit. The commit first makes the copy in
 * last_play_results, then records the play in the player's progress, and except in flow 6 moves
 * the award rows into the copy last. The order matters in both halves: later fill steps read
 * fields set by earlier ones, and the copy takes its progress score before the progress is
 * updated.
 */
#include "game/scoring/play_results.h"

#include <algorithm>
#include <new>
#include <utility>

#include "data/records/player_record.h"
#include "data/records/player_record_play.h"
#include "data/records/progress_commit.h"
#include "data/records/progress_tables.h"
#include "entities/kind_play_steps.h"
#include "game/data/data_lookup.h"
#include "game/flow/award_check.h"
#include "game/flow/state_requests.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/scoring/match_results.h"
#include "game/scoring/score_tables.h"
#include "game/scoring/stats_record.h"
#include "online/platform/match_awards.h"
#include "online/platform/user_queries.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

namespace {

bool reached(int64_t score, uint32_t threshold) { return uint64_t(score) >= uint64_t(threshold); }

const ParticipantRecord& local_participant() { return *play_record_get(play_state(), -1); }

// What both the default flow and flow 6 read of the participant.
void participant_values(PlayResults* r) {
  const ParticipantRecord& p = local_participant();
  r->score_a = p.spawn_kind_value == 0 ? p.score : p.aux_score;
  r->score_b = p.aux_flag == 0 ? p.score : 0;
  r->ratio = p.mode5_count <= 0 ? 0.0f : float(p.ratio_numerator) / float(p.mode5_count);
  // Without an override the time comes from context_value, so session_values or play_results_fill
  // must have run on this record first.
  r->time_value = p.time_override_set != 0 ? p.time_override : r->context_value;
  r->rate_value = p.mode5_count > 0 ? p.rate_value : pc::kRateValueDefault;
  r->aux_count_above_one = p.spawn_kind_value > 1 ? 1 : 0;
  r->any_marker = (p.marker_a != 0 || p.marker_b != 0) ? 1 : 0;
  r->aux_flag_copy = p.aux_flag;
  r->denominator_positive = p.mode5_count > 0 ? 1 : 0;
  r->extra_byte = p.extra_byte;
  r->tag_value_copy = p.tag_value;
}

void session_values(const PlaySessionObject* s, PlayResults* r) {
  const ParticipantRecord& p = local_participant();
  r->data_id = s->data_id;
  r->entry_id = s->entry_id;
  r->pause_count = p.pause_count;
  r->stat_summary = stats_summary_get(current_stats_get());
  r->context_value = s->script_context ? s->script_context->script_clock : 0.0f;
  r->extra_flag = s->extra_results_flag;
}

// Points by the unadjusted score's highest tier, and the time bonus unless
// the threshold lies above the session's time.
int32_t result_points(const PlaySessionObject* s, int64_t score, float context_value) {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  if (!params) return 0;
  // The tier bonuses don't add up; only the highest tier reached pays. With a base of 100, a low
  // bonus of 20 and a middle bonus of 50, a score between the middle and top thresholds earns 150
  // before the time bonus.
  int32_t points = params->result_base_points;
  if (reached(score, s->threshold_top)) {
    points += params->result_top_bonus;
  } else if (reached(score, s->threshold_middle)) {
    points += params->result_middle_bonus;
  } else if (reached(score, s->threshold_low)) {
    points += params->result_low_bonus;
  }
  // A time equal to the threshold earns the bonus: with a threshold of 60, a time of 60 gets it
  // and 59 does not.
  if (!(params->result_time_threshold > context_value)) points += params->result_time_bonus;
  return points;
}

// A negative value must become 0 before the conversion, or it would wrap to a huge unsigned score.
uint64_t unsigned_or_zero(int64_t v) { return v > 0 ? uint64_t(v) : 0; }

// The play as the record commit takes it. Each figure lands where the
// level-bound awards read it back: the missed goals and the best values
// set the same level bits those awards test.
LevelResult level_result_of(const PlayResults& r) {
  LevelResult l;
  l.score = unsigned_or_zero(r.final_score);
  l.credits_earned = r.points;
  l.completed = r.passed;
  // The numbering runs from the top down: tier1 is the top tier and tier3 the low one, as in the
  // progress lookups of play_results_newly_earned.
  l.tier1 = r.tier_top;
  l.tier2 = r.tier_middle;
  l.tier3 = r.tier_low;
  l.best_a = unsigned_or_zero(r.score_a);
  l.best_b = unsigned_or_zero(r.score_b);
  l.ratio_a = r.ratio;
  l.ratio_b = r.time_value;
  l.ratio_c = r.rate_value;
  l.goal_a_missed = r.aux_count_above_one;
  l.goal_b_missed = r.any_marker;
  l.goal_c_missed = r.aux_flag_copy;
  return l;
}

// The kept copy, replaced; null when it cannot be made.
PlayResults* keep_copy(PlayResults r) {
  // When the allocation fails, reset receives null and still frees the previous copy, so the
  // result screens never find an older play's results here.
  last_play_results.reset(new (std::nothrow) PlayResults(std::move(r)));
  return last_play_results.get();
}

// The play's award rows: the awards evaluated at once, their rows moved
// into the kept copy (or dropped without one).
void award_rows_move(PlayResults* kept) {
  // The rows must be collected before the pending list is moved. The clear afterwards leaves the
  // list empty in both cases, since a moved-from container has no promised content and without a
  // copy nothing was moved.
  player_award_lines_collect(local_peer_index_get());
  RewardRowList& pending = pending_result_lines();
  if (kept) kept->lines = std::move(pending);
  pending.clear();
}


// The progress score, then the kept copy: the common part of the commits.
// The result pages read the kept copy's score as the play's: a play of
// several players shows their total there.
PlayResults* commit_common(const PlayResults& r, uint32_t table) {
  PlayResults copy = r;
  copy.final_score = play_results_total(r);
  copy.kills = local_participant().kill_count();
  // A session without a script context has a context_value of 0, so the round's own play time is
  // used instead.
  copy.play_seconds = r.context_value > 0.0f ? r.context_value : script_game_vars.play_time;
  // This runs before the commit updates the progress, so the copy holds the score the entry had
  // before this play. Without a player record the field keeps the value it came with.
  if (PlayerRecord* record = player_record_of_slot(local_peer_index_get()))
    copy.progress_score = int64_t(progress_entry_score(*record, table, r.entry_id));
  return keep_copy(std::move(copy));
}

uint8_t unlocks_next(uint32_t table, const PlayResults& r) {
  const PlayerRecord* record = player_record_of_slot(local_peer_index_get());
  if (!record || table >= uint32_t(kProgressTables)) return 0;
  const uint32_t reached_count = record->u32(PlayerRecord::cursor(table) + rec::cursor_reached_level);
  // The selected item must lie at or past the level the cursor has reached, and the play must be
  // passed. With a reached value of 5, passing item 5 gives 1 and passing item 4 gives 0. The
  // commits ask this before they update the progress, so the cursor is still the one from before
  // the play.
  return uint32_t(selected_item_get()) >= reached_count && r.passed ? 1 : 0;
}

}  // namespace

void play_results_init(PlayResults* results) { *results = PlayResults{}; }

int64_t play_results_total(const PlayResults& r) {
  // With one player the final score stands, including a raise by the objective rule. With several,
  // the entries' own scores are summed instead: 300 and 200 give 500, whatever final_score holds.
  if (r.players.count <= 1) return r.final_score;
  int64_t total = 0;
  for (int32_t k = 0; k < r.players.count && k < pc::kLocalPlayers; ++k) total += r.players.scores[k];
  return total;
}

// Expects a freshly initialised record: the team totals are added to and the award slots are
// written only on a match, so a second call on the same record would double the totals.
void play_results_players(PlayResults* r) {
  PlayState& state = play_state();
  PlayerScores& players = r->players;
  players.teamed = script_game_vars.game_mode == pc::kTeamPlayMode ? 1 : 0;
  players.count = std::min(state.entries_in_play, pc::kLocalPlayers);
  // The loop covers every local slot, not just those in play, so that unused ones get score 0 and
  // team -1.
  for (int32_t k = 0; k < pc::kLocalPlayers; ++k) {
    const ParticipantRecord* p =
        k < state.entries_in_play ? play_record_get(state, state.entries[k].record_index) : nullptr;
    players.scores[k] = p != nullptr ? p->score : 0;
    players.teams[k] = p != nullptr ? p->team : -1;
    if (players.teamed && p != nullptr && (p->team == 0 || p->team == 1)) players.team_totals[p->team] += p->score;
  }
  // Outside a team play no awards are computed, and every award slot keeps its initial -1.
  if (!players.teamed) return;
  std::vector<MatchAwardStats> stats;
  for (int32_t k = 0; k < state.entries_in_play && k < pc::kLocalPlayers; ++k)
    if (const ParticipantRecord* p = play_record_get(state, state.entries[k].record_index))
      stats.push_back(match_award_stats(*p));
  match_awards_compute(&match_awards, stats);
  // A participant keeps at most one award; its slot labels its row.
  for (int32_t k = 0; k < state.entries_in_play && k < pc::kLocalPlayers; ++k) {
    const ParticipantRecord* p = play_record_get(state, state.entries[k].record_index);
    // The award slots hold pointers to participant records, so the holder is found by comparing
    // addresses, not scores or names.
    for (int32_t slot = 0; p != nullptr && slot < kMatchAwardSlots; ++slot)
      if (match_awards.slots[slot] == p) players.award_slots[k] = slot;
  }
}

void play_results_newly_earned(PlayResults* r, uint32_t table) {
  // The flags are cleared before the record lookup, so without a player record nothing counts as
  // new.
  r->new_pass = r->new_low = r->new_middle = r->new_top = 0;
  PlayerRecord* record = local_player_record();
  if (!record) return;
  const int32_t e = r->entry_id;
  // Each flag compares the play with the stored progress, so this must run after the tiers are set
  // and before the commit; once the play is recorded, its marks could already be held.
  if (r->passed) r->new_pass = progress_entry_flag3(*record, table, e) ? 0 : 1;
  if (r->tier_low) r->new_low = progress_entry_tier3(*record, table, e) ? 0 : 1;
  if (r->tier_middle) r->new_middle = progress_entry_tier2(*record, table, e) ? 0 : 1;
  if (r->tier_top) r->new_top = progress_entry_tier1(*record, table, e) ? 0 : 1;
}

// With the objective mode on, one objective done and a low threshold of 1000, a score of 400
// becomes 1000, which passes and reaches the low tier. With neither objective done every tier
// stays 0, but final_score still receives the real score.
void play_results_tiers(const PlaySessionObject* s, PlayResults* r) {
  int64_t score = local_participant().score;
  bool eligible = true;
  if (s->objective_mode) {
    if (!s->objective_done[0] && !s->objective_done[1]) {
      eligible = false;
    } else if (uint64_t(score) < uint64_t(s->threshold_low)) {
      score = int64_t(uint64_t(s->threshold_low));
    }
  }
  r->passed = r->tier_low = eligible && reached(score, s->threshold_low) ? 1 : 0;
  r->tier_middle = eligible && reached(score, s->threshold_middle) ? 1 : 0;
  r->tier_top = eligible && reached(score, s->threshold_top) ? 1 : 0;
  r->final_score = score;
}

void play_results_default(PlaySessionObject* s) {
  PlayResults r;
  play_results_init(&r);
  r.table_kind = selected_table_get();
  const ParticipantRecord& p = local_participant();
  // The play's score goes into the selected item's score table under the
  // player's name.
  const char* name = user_display_name(local_peer_index_get());
  // The score table takes the participant's own score, before play_results_tiers may raise it. A
  // missing display name is replaced by an empty string, so the table never receives null.
  score_table_record(p.score, p.tag_value, name ? name : "");
  session_values(s, &r);
  play_results_players(&r);
  r.tag_value = p.tag_value;
  // The points need the context_value set by session_values, and they use the unraised score: a
  // play lifted to the low threshold by an objective gets no low bonus for it.
  r.points = result_points(s, p.score, r.context_value);
  play_results_tiers(s, &r);
  play_results_newly_earned(&r, uint32_t(r.table_kind));
  participant_values(&r);
  results_commit_default(r);
}

// Works like the default flow but with table 1 fixed, and it computes no points and writes no
// score table entry.
void play_results_flow6(PlaySessionObject* s) {
  PlayResults r;
  play_results_init(&r);
  r.table_kind = 1;
  session_values(s, &r);
  play_results_players(&r);
  play_results_tiers(s, &r);
  r.global_flag_copy = play_flags_group3[0];
  play_results_newly_earned(&r, uint32_t(r.table_kind));
  participant_values(&r);
  results_commit_flow6(r);
}

void play_results_flow2(PlaySessionObject* s) {
  PlayResults r;
  play_results_init(&r);
  // This sets passed to 0, and no tiers are computed in this flow, so the commit records the play
  // as not passed.
  play_results_fill(s, &r);
  play_results_players(&r);
  r.flow2_value = s->flow2_value;
  r.extra_byte = local_participant().extra_byte;
  results_commit_flow2(r);
}

void play_results_flow3(PlaySessionObject* s) {
  PlayResults r;
  play_results_init(&r);
  // The fill below doesn't write extra_byte, so setting it beforehand is enough.
  r.extra_byte = local_participant().extra_byte;
  play_results_fill(s, &r);
  play_results_players(&r);
  results_commit_flow3(r);
}

void results_commit_default(const PlayResults& r) {
  const int32_t table = selected_table_get();
  // This must be asked before progress_update_table records the play, because the answer depends
  // on the progress from before it.
  next_item_unlocked = unlocks_next(uint32_t(table), r);
  PlayResults* kept = commit_common(r, uint32_t(table));
  LevelResult level = level_result_of(r);
  progress_update_table(player_record_set(), local_peer_index_get(), uint32_t(table), selected_item_get(), level);
  // The awards are evaluated only after the progress update, since some of them test the level
  // bits that the update sets.
  award_rows_move(kept);
}

void results_commit_flow2(const PlayResults& r) {
  PlayResults* kept = commit_common(r, 2);
  LevelResult level = level_result_of(r);
  progress_update_kind(player_record_set(), local_peer_index_get(), 2, selected_item_get(), level);
  award_rows_move(kept);
}

void results_commit_flow3(const PlayResults& r) {
  // The progress score is looked up in the table the record names, while the play itself is
  // recorded under kind 3.
  PlayResults* kept = commit_common(r, uint32_t(r.table_kind));
  LevelResult level = level_result_of(r);
  progress_update_kind(player_record_set(), local_peer_index_get(), 3, selected_item_get(), level);
  award_rows_move(kept);
}

void results_commit_flow6(const PlayResults& r) {
  next_item_unlocked = unlocks_next(1, r);
  // The returned copy is not needed here, because this flow moves no award rows into it.
  commit_common(r, uint32_t(r.table_kind));
  LevelResult level = level_result_of(r);
  progress_update_flow6(player_record_set(), local_peer_index_get(), selected_item_get(), level);
}

void last_play_results_free() { last_play_results.reset(); }

}  // namespace vantor
