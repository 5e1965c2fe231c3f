// The results of a team match: the local player's place among the session's
// players, the rank points it earned, the match's outcome for its team, and
// copies of the players' names and records for the result screens.
#pragma once

#include <cstdint>
#include <string>

#include "game/flow/award_rewards.h"
#include "game/play/play_state.h"

namespace vantor {

class PlaySessionObject;

inline constexpr int32_t kMatchPlayers = 12;
// The flow of a team match over the online session's players.
inline constexpr int32_t kTeamMatchFlow = 4;
enum MatchOutcome : int32_t { kMatchLost = 0, kMatchDraw = 1, kMatchWon = 2 };

struct MatchResults {
  int64_t score = 0;
  uint32_t points = 0;
  int32_t rank_steps = 0;
  // The local player's place in the score order, 0 the best; a player not
  // among those in the game keeps 0.
  int32_t rank = 0;
  int32_t outcome = kMatchLost;
  RewardRowList lines;  // the rows of the rank steps the points crossed
  std::string names[kMatchPlayers];
  ParticipantRecord participants[kMatchPlayers];
};

// Every header field 0, no lines, no names, every
// participant copy zero.
void match_results_init(MatchResults* results);
// The names and records of the session's players: a slot whose pointer is
// null or whose record has no session member stays empty; the copies keep
// no team, outcome counters, score total or member link.
void match_results_fill_participants(MatchResults* results, ParticipantRecord* const* participants, int32_t count);
// Replaces the kept copy the result screens read.
void match_results_keep(const MatchResults& results);
void last_match_results_free();

// The outcome for the team: its own objective done and the other's not wins,
// the other's done loses, neither compares the teams' totals. A team outside
// 0 and 1 reads neither objective.
int32_t match_outcome(const uint8_t objective_done[2], int32_t team, int64_t own_total, int64_t other_total);

// What the match's awards compare of a participant: its score, its kills
// against its lost lives, the three replicated counters, its banked points
// and its scale value (all replicated, so every participant has them).
struct MatchAwardStats;
MatchAwardStats match_award_stats(const ParticipantRecord& participant);
// The match's end: ranks the players in the game by score, gives the local
// player its place's rank points, decides and counts the outcome, keeps the
// results, computes the match's awards, reports the match and folds the
// statistics into the record.
void play_results_match(PlaySessionObject* session);

}  // namespace vantor
