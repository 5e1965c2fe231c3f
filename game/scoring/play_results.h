// The results of a finished play: the record of a single play that the
// results routines fill, and the routine of each flow. The routines' bodies
// (points, tiers, newly earned awards, their commit and the kept copy) come
// with the results screens; until then each routine counts its runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class PlaySessionObject;

struct ResultLine {
  std::string first;
  std::string second;
  int32_t number = 0;
};

// A notice the result page shows after a play, one at a time: a dialog with
// the title and text, or the callback with the notice's index.
struct PlayNotice {
  std::string title;
  std::string text;
  void (*callback)(int32_t index) = nullptr;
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
  std::vector<ResultLine> lines;
  int64_t progress_score = 0;
  uint8_t extra_byte = 0;
  int32_t stat_summary = 0;
  int32_t table_kind = -1;
  std::vector<PlayNotice> notices;
};

void play_results_init(PlayResults* results);

void play_results_default(PlaySessionObject* session);
void play_results_flow2(PlaySessionObject* session);
void play_results_flow3(PlaySessionObject* session);
void play_results_flow6(PlaySessionObject* session);
void play_results_match(PlaySessionObject* session);

// How often each routine ran.
struct PlayResultsRuns {
  uint32_t default_runs = 0, flow2 = 0, flow3 = 0, flow6 = 0, match = 0;
};
const PlayResultsRuns& play_results_runs();
void play_results_runs_clear();

}  // namespace vantor
