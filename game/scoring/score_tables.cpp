/*
 * Keeps small result tables in which one insert updates three views: the latest result, the best
 * one and a shifting history. Session results go to one table of the play state, recorded results
 * to a table found by the selected item's key, and both paths end in the same insert.
 */
#include "game/scoring/score_tables.h"

#include <cstdio>

#include "game/play/play_state.h"
#include "game/flow/state_requests.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// The entry, result and default formats each format one text; a longer text
// is cut to the limit and always ends with a NUL.
void format_text(char* out, int limit, const char* text) {
  std::snprintf(out, size_t(limit) + 1, "%s", text ? text : "");
}

}  // namespace

ScoreTable::ScoreTable() { score_table_init(*this); }

void score_entry_init(ScoreEntry& entry, int64_t value, int32_t tag, const char* text) {
  format_text(entry.text, pc::kScoreShortText, text);
  entry.value = value;
  entry.tag = tag;
}

void score_table_init(ScoreTable& table) {
  for (ScoreEntry& e : table.entries) {
    e.value = 0;
    e.tag = 1;
    format_text(e.text, pc::kScoreShortText, pc::kScoreDefaultText);
  }
}

void score_table_insert(ScoreTable& table, int64_t value, int32_t tag, const char* text) {
  ScoreEntry& latest = table.entries[0];
  latest.value = value;
  latest.tag = tag;
  format_text(latest.text, pc::kScoreTextSize - 1, text);
  // A tie keeps the older best, and against the 0 of a fresh table a negative result does not
  // become the best either.
  if (value > table.entries[1].value) table.entries[1] = latest;
  if (value > 0) {
    // The shift runs from the end down so that no entry is overwritten before it is copied; the
    // oldest drops out.
    for (int i = pc::kScoreEntries - 1; i > 2; --i) table.entries[i] = table.entries[i - 1];
    table.entries[2] = latest;
  }
}

void session_score_insert(int64_t value, int32_t tag, const char* text) {
  score_table_insert(play_state().session_scores, value, tag, text);
}

ScoreTable& score_table_map_get(ScoreTableMap& map, uint32_t key) {
  auto it = map.lower_bound(key);
  if (it != map.end() && it->first == key) return it->second;
  return map.emplace_hint(it, key, ScoreTable())->second;
}

void score_table_record(int64_t value, int32_t tag, const char* text) {
  score_table_insert(score_table_map_get(play_state().score_tables, selected_item_key_get()), value,
                     tag, text);
}

}  // namespace vantor
