// Result tables of the play items: the latest result, the best one and the
// last eight positive results, newest first.
#pragma once

#include <cstdint>
#include <map>

#include "game/play/play_constants.h"

namespace vantor {

struct ScoreEntry {
  int64_t value = 0;
  int32_t tag = 1;
  char text[play_constants::kScoreTextSize] = {};
};

// Entry 0 the latest result, 1 the best, 2..9 the positive history.
struct ScoreTable {
  ScoreTable();
  ScoreEntry entries[play_constants::kScoreEntries];
};

using ScoreTableMap = std::map<uint32_t, ScoreTable>;

void score_entry_init(ScoreEntry& entry, int64_t value, int32_t tag, const char* text);
void score_table_init(ScoreTable& table);
void score_table_insert(ScoreTable& table, int64_t value, int32_t tag, const char* text);
// Into the session table of the global play state.
void session_score_insert(int64_t value, int32_t tag, const char* text);
// The table under the key, inserted fresh when absent.
ScoreTable& score_table_map_get(ScoreTableMap& map, uint32_t key);
// Into the table of the selected play item of the global play state.
void score_table_record(int64_t value, int32_t tag, const char* text);

}  // namespace vantor
