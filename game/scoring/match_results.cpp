/*
 * Works out the local player's result at the end of a match and keeps it in last_match_results.
 * play_results_match leads: it starts from a zeroed block, fills in rank, points, outcome and
 * copies of the participants, computes the awards, raises the counters and builds a request for
 * the outcome. The statistics are merged into the player record last, so that they include this
 * match's counters. The kept block is a separate heap copy, replaced by the next match or freed on
 * demand.
 */
#include "game/scoring/match_results.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <memory>
#include <new>
#include <vector>

#include <spdlog/spdlog.h>

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/json_requests.h"
#include "data/requests/request_values.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/flow/state_requests.h"
#include "game/flow/flow_services.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/scoring/play_points.h"
#include "game/scoring/stats_record.h"
#include "online/platform/match_awards.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Null when the parameters or the table behind their handle are not there. The warning is logged
// only once, and the callers carry on with 0 points.
const RankPointsTable* rank_points_table() {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  const auto* table = params ? static_cast<const RankPointsTable*>(data_handle_resolve(params->rank_points)) : nullptr;
  static bool logged = false;
  if (!table && !logged) {
    spdlog::warn(pc::kRankPointsMissingLog);
    logged = true;
  }
  return table;
}

// The place's points, at least the minimum; a player without a place gets
// only the minimum.
uint32_t rank_points_of(const RankPointsTable* table, int32_t rank) {
  // Without a table even the minimum is unknown, so the answer is 0. With a minimum of 5 and
  // points 50, 30, 3, place 0 gives 50, place 2 gives 5 and place 7 gives 5.
  if (!table) return 0;
  uint32_t points = 0;
  const auto* values = static_cast<const uint32_t*>(table->points.data);
  if (values && rank >= 0 && uint32_t(rank) < table->points.count) points = values[rank];
  return std::max(points, table->minimum);
}

// The players in the game, the best score first; equal scores keep the
// member list's order, so every machine ranks alike.
std::vector<void*> players_by_score() {
  FlowServices& flow = flow_services();
  std::vector<void*> players;
  for (void* m : flow.session_members())
    if (flow.session_member_state(m) == pc::kMatchMemberInGame) players.push_back(m);
  // The comparison has to stay strict: answering true for equal scores would break the sort's
  // requirements.
  std::stable_sort(players.begin(), players.end(), [](void* a, void* b) { return participant_score_greater(a, b) != 0; });
  return players;
}

// The counters argument is a byte offset to an array of 4-byte words, so kind 3 lands 12 bytes
// further on. A kind of -1, from an item that was not found, counts nothing.
void match_counter_add(size_t counters, int32_t kind) {
  StatsRecord* stats = current_stats_get();
  if (stats && kind >= 0 && kind < pc::kMatchCounterKinds) stats_word_add(stats->data(), counters + 4 * size_t(kind), 1);
}

}  // namespace

void match_results_init(MatchResults* results) {
  // Clearing a record with memset is valid only while it is trivially copyable; a member such as a
  // string must fail the build here.
  static_assert(std::is_trivially_copyable_v<ParticipantRecord>);
  *results = MatchResults{};
  // Every field of every copy starts at 0, not at a record's defaults: an
  // empty slot shows nothing of a player.
  for (ParticipantRecord& p : results->participants) std::memset(static_cast<void*>(&p), 0, sizeof p);
}

// Slots keep their index: one without a participant or a session member is skipped, not closed up,
// and stays as it was.
void match_results_fill_participants(MatchResults* results, ParticipantRecord* const* participants, int32_t count) {
  FlowServices& flow = flow_services();
  for (int32_t i = 0; i < std::min(count, kMatchPlayers); ++i) {
    const ParticipantRecord* p = participants[i];
    if (!p || !p->session_member()) continue;
    results->names[i] = flow.participant_member_name(p);
    ParticipantRecord& copy = results->participants[i];
    participant_record_assign(&copy, p);
    // The resets must follow the assignment, which would overwrite them. The copies therefore tell
    // nothing of teams or win counts, and as they outlive this call they hold no owner pointer.
    copy.team = 0;
    copy.wins() = copy.draws() = copy.losses() = 0;
    copy.score_total() = 0;
    copy.owner = nullptr;
  }
}

void match_results_keep(const MatchResults& results) {
  // The copy is made before the old block is released. If the allocation fails the pointer ends up
  // null, so readers have to test it.
  last_match_results.reset(new (std::nothrow) MatchResults(results));
}

void last_match_results_free() {
  last_match_results.reset();
}

int32_t match_outcome(const uint8_t objective_done[2], int32_t team, int64_t own_total, int64_t other_total) {
  if (team == 0 || team == 1) {
    const bool own = objective_done[team] != 0, other = objective_done[1 - team] != 0;
    // The other side's objective is tested first and outweighs any score: team 0 with 1200 against
    // 900 still loses once team 1 has its objective done. With both done, either team gets a loss.
    if (other) return kMatchLost;
    if (own) return kMatchWon;
  }
  if (own_total > other_total) return kMatchWon;
  return own_total == other_total ? kMatchDraw : kMatchLost;
}

MatchAwardStats match_award_stats(const ParticipantRecord& p) {
  MatchAwardStats stats;
  // A pointer to the record and not a copy, so the record must outlive these stats.
  stats.participant = &p;
  stats.score = p.score;
  stats.ratio_numerator = p.stat_1;
  stats.ratio_denominator = p.stat_2;
  stats.count_a = p.stat_4;
  stats.count_b = p.stat_5;
  stats.count_c = p.stat_6;
  stats.count_d = p.banked_points;
  stats.rate_value = p.float_d;
  return stats;
}

void play_results_match(PlaySessionObject* s) {
  PlayerRecord* record = player_record_of_slot(local_peer_index_get());
  MatchResults results;
  match_results_init(&results);
  const RankPointsTable* table = rank_points_table();
  ParticipantRecord* local = play_record_get(play_state(), -1);
  // Leaving here keeps the previous match's results in place and raises no counter.
  if (!local) return;

  const std::vector<void*> players = players_by_score();
  for (size_t i = 0; i < players.size(); ++i)
    if (flow_services().session_member_participant(players[i]) == local) {
      // Ranks count from 0, the index the points table expects. A local player who is not in the
      // list keeps the rank the initialised block came with.
      results.rank = int32_t(i);
      break;
    }
  results.points = rank_points_of(table, results.rank);
  if (record) results.rank_steps = rank_points_add(*record, int32_t(results.points), &results.lines);

  int64_t total[2];
  play_team_totals(play_state(), &total[0], &total[1]);
  results.score = local->score;
  local->score_total() += local->score;
  const int32_t team = local->team;
  const bool teamed = team == 0 || team == 1;
  // Only teams 0 and 1 may index the totals. Any other team passes 0 against 0 and so comes out as
  // a draw.
  results.outcome = match_outcome(s->objective_done, team, teamed ? total[team] : 0, teamed ? total[1 - team] : 0);
  if (results.outcome == kMatchWon) ++local->wins();
  if (results.outcome == kMatchDraw) ++local->draws();
  if (results.outcome == kMatchLost) ++local->losses();

  match_results_fill_participants(&results, s->participants, kMatchPlayers);
  // The match's awards go to the participants in the map's order.
  std::vector<MatchAwardStats> award_stats;
  for (const auto& [key, participant] : play_state().participants)
    if (participant) award_stats.push_back(match_award_stats(*participant));
  match_awards_compute(&match_awards, award_stats);
  match_awards_note(&match_awards);
  const PlayItemRecord* item = play_item_find(s->data_id);
  const int32_t kind = item ? item->mode_id : -1;
  if (results.outcome == kMatchWon) match_counter_add(stat_off::play_item_tallies_a, kind);
  if (local->spawn_kind_value == 0) match_counter_add(stat_off::play_item_tallies_b, kind);
  // Later changes to the local block would not reach the kept copy, so this has to come after the
  // last field is filled.
  match_results_keep(results);

  const char* mode = enum_name_c(uint32_t(s->mode_id));
  const uint32_t players_mapped = uint32_t(play_state().participants.size());
  // A draw takes the same request as a loss.
  if (results.outcome == kMatchWon) {
    json_request_build_12(mode, s->name.c_str(), players_mapped);
  } else {
    json_request_build_13(mode, s->name.c_str(), players_mapped);
  }
  if (record) {
    StatsRecord* stats = current_stats_get();
    stats_merge(record->statistics(), stats ? stats->data() : nullptr);
    stats_changed_raise();
  }
}

}  // namespace vantor
