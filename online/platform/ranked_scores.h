// The six ranked score tables of the platform's statistics: other players'
// rows and the local player's, best first, with a six-row window placed
// around the local player's row.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr int32_t kScoreTables = 6;
inline constexpr int32_t kScoreTableRows = 101;

struct ScoreRow {
  uint64_t online_id = 0;
  int64_t score = 0;
  uint32_t tie_break = 0;
  char name[20] = {};
};

struct RankedScoreTable {
  int32_t row_count = 0;
  uint32_t word = 0;
  int32_t local_row = -1;
  uint32_t first_visible = 0;
  int64_t local_score = 0;
  int32_t last_positive = 0;
  uint32_t spare = 0;
  ScoreRow rows[kScoreTableRows];
};

struct ScoreTableSet {
  uint32_t state = 0;  // 3: every table may be shown, even empty
  int32_t board_id = -1;
  uint64_t local_online_id = 0;
  uint32_t words[4] = {};
  int32_t word = -1;
  uint8_t hold = 0;
  uint32_t full_word = 0;
  RankedScoreTable tables[kScoreTables];
};

extern ScoreTableSet score_tables;
extern uint64_t score_sort_key;

void score_tables_init(ScoreTableSet* set, uint8_t full);
// The start-up row: the full initialisation of the global set.
void score_tables_init();
uint8_t score_table_ready(const ScoreTableSet* set, int32_t table);
// Raises the local player's row of the table to the score and re-ranks.
void score_table_offer(ScoreTableSet* set, int32_t board_id, uint32_t table, int64_t score);
void score_table_rank(ScoreTableSet* set, RankedScoreTable* table);
int32_t score_row_compare(const ScoreRow& a, const ScoreRow& b);

}  // namespace vantor
