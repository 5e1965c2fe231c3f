/*
 * Checks where an inserted score lands in a table: entry 0 takes the latest, entry 1 the best, and
 * entries 2 to 9 the positive ones, newest first. The first four cases read a local table back by
 * index, so they fix its layout too. The map case covers tables made on demand; the last uses the
 * global play state.
 */
#include "game/scoring/score_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "game/play/play_state.h"

namespace vantor {
namespace {

namespace pc = play_constants;

TEST(ScoreTables, FreshTablesHoldTheDefaults) {
  ScoreTable t;
  for (const ScoreEntry& e : t.entries) {
    EXPECT_EQ(e.value, 0);
    EXPECT_EQ(e.tag, 1);
    EXPECT_STREQ(e.text, pc::kScoreDefaultText);
  }
}

TEST(ScoreTables, InsertKeepsLatestBestAndPositiveHistory) {
  struct Row {
    int64_t value;
    int32_t tag;
    int64_t best;
    int32_t best_tag;
    int64_t history_newest;
  };
  // The rows share one table, so each expected best depends on the rows before it.
  const Row rows[] = {
      {0, 2, 0, 1, 0},     // not above the fresh best, not positive
      {-5, 3, 0, 1, 0},    // never the best, never history
      {40, 4, 40, 4, 40},  //
      {40, 5, 40, 4, 40},  // equal to the best: the best keeps its tag
      {10, 6, 40, 4, 10},  //
      {90, 7, 90, 7, 90},
  };
  ScoreTable t;
  for (const Row& r : rows) {
    score_table_insert(t, r.value, r.tag, "run");
    EXPECT_EQ(t.entries[0].value, r.value);
    EXPECT_EQ(t.entries[0].tag, r.tag);
    EXPECT_EQ(t.entries[1].value, r.best) << r.value;
    EXPECT_EQ(t.entries[1].tag, r.best_tag) << r.value;
    EXPECT_EQ(t.entries[2].value, r.history_newest) << r.value;
  }
  // The history now reads 90, 10, 40, 40 from entry 2, so entry 5 is the first 40 and entry 6 is
  // still a default.
  EXPECT_EQ(t.entries[5].value, 40);
  EXPECT_EQ(t.entries[6].value, 0);
}

TEST(ScoreTables, HistoryHoldsTheLastEightNewestFirst) {
  ScoreTable t;
  for (int v = 1; v <= 9; ++v) score_table_insert(t, v, v, "x");
  // Entry 2 holds 9 and entry 9 holds 2; the ninth insert pushed out the 1.
  for (int i = 2; i < 10; ++i) EXPECT_EQ(t.entries[i].value, 11 - i) << i;
}

TEST(ScoreTables, TextsAreCutToTheirLimits) {
  const std::string long_text(200, 'a');
  ScoreTable t;
  score_table_insert(t, 1, 1, long_text.c_str());
  EXPECT_EQ(std::string(t.entries[0].text), long_text.substr(0, 71));
  EXPECT_EQ(std::string(t.entries[2].text), long_text.substr(0, 71));
  ScoreEntry e;
  score_entry_init(e, 8, 9, long_text.c_str());
  // The 15-character limit belongs to this call, since the same field held 71 after an insert.
  EXPECT_EQ(std::string(e.text), long_text.substr(0, 15));
  EXPECT_EQ(e.value, 8);
  score_table_insert(t, 2, 1, nullptr);
  EXPECT_STREQ(t.entries[0].text, "");
}

TEST(ScoreTables, MapInsertsFreshTablesInKeyOrder) {
  ScoreTableMap map;
  score_table_insert(score_table_map_get(map, 0x90000000u), 5, 1, "b");
  score_table_insert(score_table_map_get(map, 3), 6, 1, "a");
  EXPECT_EQ(score_table_map_get(map, 0x90000000u).entries[0].value, 5);
  ASSERT_EQ(map.size(), 2u);
  // Keys compare as unsigned: as a signed number 0x90000000 would be negative and come before 3.
  EXPECT_EQ(map.begin()->first, 3u);
  EXPECT_EQ(map.rbegin()->first, 0x90000000u);
}

TEST(ScoreTables, ResetLeavesTheSessionAndItemTablesAlone) {
  PlayState& s = play_state();
  session_score_insert(12, 1, "s");
  score_table_record(13, 1, "r");
  play_state_reset_global();
  EXPECT_EQ(s.session_scores.entries[0].value, 12);
  ASSERT_FALSE(s.score_tables.empty());
  EXPECT_EQ(s.score_tables.begin()->second.entries[0].value, 13);
  // The play state outlives this test, so both tables are emptied by hand here.
  s.score_tables.clear();
  score_table_init(s.session_scores);
}

}  // namespace
}  // namespace vantor
