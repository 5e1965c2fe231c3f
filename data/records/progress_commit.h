// The commit of a finished level's result into a player record.
#pragma once

#include <cstdint>

#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"

namespace vantor {

struct LevelResult {
  uint64_t score = 0;
  int32_t credits_earned = 0;
  int32_t report_value = 0;
  uint8_t completed = 0;
  uint8_t tier1 = 0, tier2 = 0, tier3 = 0;
  uint8_t grant_present = 0;
  uint64_t best_a = 0, best_b = 0;
  float ratio_a = 0.0f, ratio_b = 0.0f, ratio_c = 0.0f;
  float stat_peak = 0.0f;
  uint8_t goal_a_missed = 0, goal_b_missed = 0, goal_c_missed = 0;
  uint8_t special_code = 0;
  RewardItem grant;
  uint64_t previous_best = 0;  // written by the commit
  uint8_t extra_report = 0;
};

void level_result_commit(PlayerRecordSet& set, int32_t slot, uint32_t table, int32_t entry, LevelResult& result);
void level_result_commit_short(PlayerRecordSet& set, int32_t slot, uint32_t table, int32_t entry,
                               LevelResult& result);
void level_result_commit_table1(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result);
void level_result_commit_table2(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result);
void level_result_commit_table3(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result);

// A finished play's progress updaters: the default flow's play of table t
// is the full commit, flows 2 and 3 the short one on their table, flow 6
// the table 1 one.
void progress_update_table(PlayerRecordSet* set, int32_t slot, uint32_t t, int32_t n, LevelResult& result);
void progress_update_kind(PlayerRecordSet* set, int32_t slot, uint32_t kind, int32_t n, LevelResult& result);
void progress_update_flow6(PlayerRecordSet* set, int32_t slot, int32_t n, LevelResult& result);

// Game flow runs it after committing a level result.
void statistics_items_check(uint8_t* statistics);

}  // namespace vantor
