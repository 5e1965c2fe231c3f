/*
 * Keeps score tables sorted and derives the local player's row and the visible window from the
 * order. score_table_offer changes a row and then calls score_table_rank, which sets the global
 * score_sort_key before sorting, because score_row_compare reads the local player's identity from
 * there.
 */
#include "online/platform/ranked_scores.h"

#include <algorithm>
#include <strings.h>

namespace vantor {

ScoreTableSet score_tables;
uint64_t score_sort_key = 0;

void score_tables_init(ScoreTableSet* set, uint8_t full) {
  set->state = 0;
  set->board_id = -1;
  set->local_online_id = 0;
  set->word = -1;
  set->hold = 0;
  // A partial reset ends here and keeps the tables. In the full one, a row count of 0 takes the
  // old rows out of use without clearing them.
  if (!full) return;
  set->full_word = 0;
  for (RankedScoreTable& t : set->tables) {
    t.row_count = 0;
    t.word = 0;
    t.local_row = -1;
    t.first_visible = 0;
    t.local_score = 0;
  }
}

void score_tables_init() { score_tables_init(&score_tables, 1); }

uint8_t score_table_ready(const ScoreTableSet* set, int32_t table) {
  if (table < 0 || table >= kScoreTables || set->hold) return 0;
  return set->state == 3 || set->tables[table].row_count > 0;
}

// A negative result puts a first. Two scores of zero or below count as equal, so -1 and 0 go on to
// the tie-break, where the lower nonzero value wins and 0 loses to a nonzero one.
int32_t score_row_compare(const ScoreRow& a, const ScoreRow& b) {
  if ((a.score > 0 || b.score > 0) && a.score != b.score) return a.score > b.score ? -1 : 1;
  if (a.tie_break != 0 && b.tie_break != 0) return a.tie_break < b.tie_break ? -1 : a.tie_break > b.tie_break;
  if (a.tie_break != 0) return -1;
  if (b.tie_break != 0) return 1;
  const bool a_own = a.online_id == score_sort_key, b_own = b.online_id == score_sort_key;
  if (a_own || b_own) return a_own && b_own ? 0 : a_own ? -1 : 1;
  return strncasecmp(a.name, b.name, sizeof a.name);
}

void score_table_offer(ScoreTableSet* set, int32_t board_id, uint32_t table, int64_t score) {
  if (board_id != set->board_id || table >= uint32_t(kScoreTables) || set->hold) return;
  RankedScoreTable& t = set->tables[table];
  if (t.row_count <= 0) return;
  const int32_t n = std::min(t.row_count, kScoreTableRows);
  for (int32_t i = 0; i < n; ++i) {
    if (t.rows[i].online_id != set->local_online_id) continue;
    // A score only rises: an offer of 50 against a stored 50 or 80 changes nothing.
    if (t.rows[i].score >= score) return;
    t.rows[i].score = score;
    score_table_rank(set, &t);
    return;
  }
}

void score_table_rank(ScoreTableSet* set, RankedScoreTable* t) {
  score_sort_key = set->local_online_id;
  const int32_t n = std::clamp(t->row_count, 0, kScoreTableRows);
  std::sort(t->rows, t->rows + n, [](const ScoreRow& a, const ScoreRow& b) { return score_row_compare(a, b) < 0; });
  // Stays when no row has a positive score; otherwise the last loop replaces it with the index of
  // the last such row.
  t->last_positive = t->row_count;
  t->local_row = -1;
  t->first_visible = 0;
  t->local_score = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (t->rows[i].online_id != set->local_online_id) continue;
    t->local_row = i;
    // Shows up to three rows above the player without running past the end: with 10 rows, row 8
    // gives min(5, 4) = 4, so rows 4 to 9, and row 2 gives 0.
    t->first_visible = uint32_t(std::min(std::max(i - 3, 0), std::max(n - 6, 0)));
    t->local_score = t->rows[i].score;
    break;
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    if (t->rows[i].score > 0) {
      t->last_positive = i;
      break;
    }
  }
}

}  // namespace vantor
