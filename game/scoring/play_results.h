// The results of a finished play: the record of a single play that the
// results routines fill, the routine of each flow and the commits that keep
// a copy of the record for the result screens and record the play in the
// player's progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/award_rewards.h"
#include "game/play/play_constants.h"

namespace vantor {

class PlaySessionObject;

// A notice the result page shows after a play, one at a time: a dialog with
// the title and text, or the callback with the notice's index.
struct PlayNotice {
  std::string title;
  std::string text;
  void (*callback)(int32_t index) = nullptr;
};

// The players as the play's end left them: each play entry's participant
// score and team (-1 past the entries in play), and in a team play the two
// teams' totals of those scores and the match award slot each entry's
// participant holds (-1: none); and how many entries were in play.
struct PlayerScores {
  int64_t scores[play_constants::kLocalPlayers] = {};
  int32_t teams[play_constants::kLocalPlayers] = {};
  uint8_t teamed = 0;
  int64_t team_totals[2] = {};
  int32_t award_slots[play_constants::kLocalPlayers] = {-1, -1, -1, -1};
  int32_t count = 0;
};

struct PlayResults {
  int32_t data_id = -1;
  int32_t entry_id = -1;
  int64_t final_score = 0;
  float context_value = 0.0f;
  int32_t tag_value = 0;
  int32_t tag_value_copy = 0;
  int32_t points = 0;
  int32_t pause_count = 0;
  uint8_t passed = 0;
  uint8_t tier_top = 0, tier_middle = 0, tier_low = 0;
  uint8_t new_pass = 0;
  uint8_t new_top = 0, new_middle = 0, new_low = 0;
  uint8_t extra_flag = 0;
  int64_t score_a = 0;
  int64_t score_b = 0;
  float ratio = 0.0f;
  float time_value = 0.0f;
  float rate_value = 0.0f;
  float flow2_value = 0.0f;
  uint8_t aux_count_above_one = 0;
  uint8_t any_marker = 0;
  uint8_t aux_flag_copy = 0;
  uint8_t denominator_positive = 0;
  uint8_t global_flag_copy = 0;
  int32_t extra_a = 0, extra_b = 0, extra_c = -1;
  RewardRowList lines;  // the award rows of the play, moved in at its commit
  int64_t progress_score = 0;
  uint8_t extra_byte = 0;
  int32_t stat_summary = 0;
  int32_t table_kind = -1;
  std::vector<PlayNotice> notices;
  PlayerScores players;
  int32_t kills = 0;  // the local participant's kills, kept by the commits
  // The play's time in seconds, kept by the commits: the script's clock
  // while the script's camera ran it, else the round's own time.
  float play_seconds = 0.0f;
};

void play_results_init(PlayResults* results);
// The play's players into the record: every entry's score and team, and
// in a team play the team totals and the match's awards, computed over the
// entries' participants in entry order.
void play_results_players(PlayResults* results);
// The newly earned flags: each reached mark the player's progress entry of
// the play in the table does not hold yet.
void play_results_newly_earned(PlayResults* results, uint32_t table);

// The routines of a single play's end by flow: each fills a record from the
// session and the local participant and commits it.
void play_results_default(PlaySessionObject* session);
void play_results_flow2(PlaySessionObject* session);
void play_results_flow3(PlaySessionObject* session);
void play_results_flow6(PlaySessionObject* session);

// The tiers of the play's score, the objective rule applied: with the
// objective mode on and no objective done nothing is reached; with one done
// the score is raised to the low threshold.
void play_results_tiers(const PlaySessionObject* session, PlayResults* results);

// The players' total of a play of several entries; the score of one.
int64_t play_results_total(const PlayResults& results);

// The commits: the progress score, the kept copy (replacing the last one;
// a play of several entries keeps their total as its score),
// the play recorded in the local slot's progress and, but in flow 6, the
// award rows of the play moved into the copy.
void results_commit_default(const PlayResults& results);
void results_commit_flow2(const PlayResults& results);
void results_commit_flow3(const PlayResults& results);
void results_commit_flow6(const PlayResults& results);
// Frees the kept copy (at exit).
void last_play_results_free();

}  // namespace vantor
