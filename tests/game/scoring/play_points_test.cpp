/*
 * Checks how pending points move into the bank, how levels carry their totals and best, and how
 * the team queries add up points, scores and levels. The point queries take two paths: with an
 * empty participants list they read the play state's record array, and with a filled one they walk
 * the listed participants. The play state, statistics and selected table are shared, so the tests
 * set what they depend on and empty a list of stack records before returning. A second fixture
 * installs a small data arena of its own to follow handles from the shared block to a vector list.
 */
#include "game/scoring/play_points.h"

#include <gtest/gtest.h>

#include "core/shared/shared_object.h"
#include "data/formats/data_arena.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/scoring/stats_record.h"
#include "game/flow/state_requests.h"
#include "script/script_game_vars.h"
#include "../play_test_support.h"

namespace vantor {
namespace {

// Starts each test with empty statistics, because the tests compare absolute counter values, and
// restores selected_table, which decides whether a level reaches the statistics.
class PlayPointsTest : public testing::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    saved_table = selected_table;
    *current_stats_get() = StatsRecord{};
  }
  void TearDown() override {
    selected_table = saved_table;
    PlayFixture::TearDown();
  }
  int32_t saved_table = -1;
};

// The tally counts what is moved, not what the bank holds: 30 + 7 = 37, while the 5 set directly
// into the bank is left out.
TEST_F(PlayPointsTest, BankingMovesPendingPointsIntoTheBankAndTheStatistics) {
  ParticipantRecord& r = play_state().records[0];
  points_pending_set(r, 30);
  points_banked_set(r, 5);
  points_bank_pending(r);
  EXPECT_EQ(r.pending_points, 0);
  EXPECT_EQ(r.banked_points, 35);
  points_pending_set(r, 7);
  points_bank_pending(r);
  EXPECT_EQ(stats_word(current_stats_get()->data(), stat_off::tally_e), 37u);
}

// An add changes the level and its total by the same amount, and the best only rises. From level
// 5, total 9 and best 8, adding -2 gives 3, 7 and 8. A total that ends at zero is lifted to 1 at
// level 1, as the first row shows.
TEST_F(PlayPointsTest, LevelsKeepTheirTotalsAndBest) {
  struct Row {
    int32_t level, total, best;  // before
    int32_t add;
    int32_t level_after, total_after, best_after;
  };
  const Row rows[] = {
      {1, 0, 0, 0, 1, 1, 1},   // n = 0 still lifts zero totals at level 1
      {3, 5, 4, 2, 5, 7, 5},
      {5, 9, 8, -2, 3, 7, 8},
      {2, 0, 0, -1, 1, -1, 1},  // a negative total is not lifted
  };
  selected_table = 1;
  for (const Row& row : rows) {
    ParticipantRecord r;
    r.level = row.level;
    r.level_total = row.total;
    r.level_best = row.best;
    participant_level_add(r, row.add);
    EXPECT_EQ(r.level, row.level_after) << row.level << "+" << row.add;
    EXPECT_EQ(r.level_total, row.total_after) << row.level << "+" << row.add;
    EXPECT_EQ(r.level_best, row.best_after) << row.level << "+" << row.add;
  }

  // The second level follows the same pattern from 0: 1, then 4, then 2. Its total goes down with
  // the negative add, while the best stays at 4.
  ParticipantRecord r;
  r.level2() = 0;
  participant_level2_add(r, 1);
  EXPECT_EQ(r.level2_total(), 1);
  EXPECT_EQ(r.level2_best(), 1);
  participant_level2_add(r, 3);
  participant_level2_add(r, -2);
  EXPECT_EQ(r.level2(), 2);
  EXPECT_EQ(r.level2_total(), 2);
  EXPECT_EQ(r.level2_best(), 4);
}

// With table 1 selected, level 6 leaves the statistic at 0. With table 0 it is stored, and the
// later, lower 4 does not replace it.
TEST_F(PlayPointsTest, TheBestLevelIsOfferedOnlyForTableKindZero) {
  ParticipantRecord r;
  selected_table = 1;
  participant_level_set(r, 6);
  EXPECT_EQ(stats_word(current_stats_get()->data(), stat_off::best_level), 0u);
  selected_table = 0;
  participant_level_set(r, 6);
  participant_level_set(r, 4);
  EXPECT_EQ(stats_word(current_stats_get()->data(), stat_off::best_level), 6u);
  *current_stats_get() = StatsRecord{};
  // Level 1 is not recorded even for table 0, so the cleared statistic stays 0.
  participant_level_set(r, 1);
  EXPECT_EQ(stats_word(current_stats_get()->data(), stat_off::best_level), 0u);
}

// With no participants listed, the point queries take their argument as a record index: -1 means
// record 0, and 7 or -9 gives 0.
TEST_F(PlayPointsTest, LocalGameTeamQueries) {
  PlayState& s = play_state();
  s.records[0].pending_points = 10;
  s.records[0].banked_points = 100;
  s.records[2].pending_points = 20;
  s.records[2].banked_points = -5;
  s.records[0].level = 7;
  // Starting from 1 shows that the call writes zeros and does not just leave the outputs alone.
  int64_t t0 = 1, t1 = 1;
  play_team_totals(s, &t0, &t1);
  EXPECT_EQ(t0, 0);
  EXPECT_EQ(t1, 0);
  EXPECT_EQ(play_team_member_count(s, 0), 1);
  EXPECT_EQ(play_team_member_count(s, -1), 0);
  EXPECT_EQ(play_team_scan(s, -1), 7);
  EXPECT_EQ(play_team_scan(s, 1), 0);

  struct Row {
    uint8_t banked_on;
    int32_t x, pending, banked, total, participant;
  };
  // The total is pending plus banked, 10 + 100 = 110, and banked counts as 0 while
  // banked_points_on is off. Record 2's bank of -5 also reads as 0, so its total is 20 and not 15.
  const Row rows[] = {
      {0, -1, 10, 0, 10, 10},   {1, -1, 10, 100, 110, 110}, {1, 0, 10, 100, 110, 110},
      {1, 2, 20, 0, 20, 20},    {1, 7, 0, 0, 0, 0},         {1, -9, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    s.settings.banked_points_on = r.banked_on;
    EXPECT_EQ(team_points_pending(s, r.x), r.pending) << r.x;
    EXPECT_EQ(team_points_banked(s, r.x), r.banked) << r.x;
    EXPECT_EQ(team_points_total(s, r.x), r.total) << r.x;
    EXPECT_EQ(participant_points_total(s, r.x), r.participant) << r.x;
  }
}

TEST_F(PlayPointsTest, NetworkedTeamQueriesWalkTheCountedParticipants) {
  PlayState& s = play_state();
  SharedObject excluded_owner, owner;
  excluded_owner.excluded = 1;
  ParticipantRecord& local = s.records[0];
  ParticipantRecord a, b, c;
  local.team = 0;
  local.level = 2;
  local.score = 50;
  local.score_alt = 5;
  local.pending_points = 1;
  local.banked_points = 10;
  a.team = 0;
  a.level = 5;
  a.score = 7;
  a.score_alt = -3;
  a.pending_points = 2;
  a.banked_points = 20;
  a.owner = &owner;
  b.team = 1;
  b.level = 9;
  b.score = 1000;
  b.score_alt = 11;
  b.pending_points = 4;
  b.banked_points = -40;
  c.team = 0;
  c.level = 100;
  c.score = 3;
  c.owner = &excluded_owner;
  s.participants = {{1, &local}, {2, &a}, {3, &b}, {4, &c}};
  s.settings.banked_points_on = 1;

  // Score totals include the excluded participant: 50 + 7 + 3 = 60 for team 0.
  int64_t t0 = 0, t1 = 0;
  play_team_totals(s, &t0, &t1);
  EXPECT_EQ(t0, 60);
  EXPECT_EQ(t1, 1000);
  // Mode 7 sums score_alt in place of score: 5 - 3 = 2 for team 0.
  s.settings.mode = 7;
  play_team_totals(s, &t0, &t1);
  EXPECT_EQ(t0, 2);
  EXPECT_EQ(t1, 11);

  struct Row {
    int32_t team, members, average, pending, banked;
  };
  // The average level leaves the excluded member out and drops the fraction: (2 + 5) / 2 gives 3,
  // where its level 100 would have given 35. Team 1's banked sum of -40 reads as 0.
  const Row rows[] = {
      {0, 2, 3, 3, 30},  // the excluded member is counted only in the point sums
      {1, 1, 9, 4, 0},
      {-1, 2, 3, 0, 0},  // -1: any team for counts, record 0's team for averages
      {2, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(play_team_member_count(s, r.team), r.members) << r.team;
    EXPECT_EQ(play_team_scan(s, r.team), r.average) << r.team;
    if (r.team >= 0) {
      EXPECT_EQ(team_points_pending(s, r.team), r.pending) << r.team;
      EXPECT_EQ(team_points_banked(s, r.team), r.banked) << r.team;
    }
  }
  // In a networked game this adds the team's banked sum to record 0's own pending points, not to
  // the team's: 30 + 1, where the team's pending sum of 3 would give 33. Team 3 has no members, so
  // just the 1 remains.
  EXPECT_EQ(participant_points_total(s, 0), 30 + 1);
  EXPECT_EQ(participant_points_total(s, 3), 0 + 1);
  // The list points at records on this stack, while the play state outlives the test.
  s.participants.clear();
}

TEST_F(PlayPointsTest, TheHudTeamTotalIsPositivePendingPointsWhileTheTotalsFlagIsSet) {
  PlayState& s = play_state();
  ParticipantRecord a, b;
  s.records[2].pending_points = 6;
  s.records[3].pending_points = -2;
  a.team = 1;
  a.pending_points = 5;
  b.team = 1;
  b.pending_points = -9;
  struct Row {
    bool networked;
    uint8_t flag;
    // The networked team sums to 5 - 9 = -4 and so shows 0, as does a team index past the records.
    int32_t team, total;
  } rows[] = {
      {false, 0, 2, 0}, {false, 1, 2, 6},  {false, 1, 3, 0},  // a negative sum gives 0
      {false, 1, 9, 0}, {true, 1, 1, 0},   {true, 0, 1, 0},
  };
  for (const Row& r : rows) {
    s.participants.clear();
    if (r.networked) s.participants = {{1, &a}, {2, &b}};
    script_game_vars.hud_totals_label = r.flag;
    EXPECT_EQ(play_team_total(s, r.team), r.total) << r.networked << " " << r.team;
  }
  // Without the second member the team's sum is positive.
  s.participants = {{1, &a}};
  script_game_vars.hud_totals_label = 1;
  EXPECT_EQ(play_team_total(s, 1), 5);
  script_game_vars.hud_totals_label = 0;
  s.participants.clear();
}

// Ids 50 and 0xFFFFFFFF share one text that differs from that of 49, which puts the bound of the
// valid ids between 49 and 50.
TEST_F(PlayPointsTest, IdTexts) {
  EXPECT_STRNE(id_text_get(0), id_text_get(49));
  EXPECT_STREQ(id_text_get(50), id_text_get(uint32_t(-1)));
  EXPECT_STRNE(id_text_get(49), id_text_get(50));
}

// The shared block in slot 1 and its vector list in slot 2 of a test arena.
class VectorListTest : public ::testing::Test {
 protected:
  // The arena and the shared block's handle are global, so both are saved before reset() points
  // them at this fixture's members, which go away with the test.
  void SetUp() override {
    saved_arena = data_arena_get();
    saved_params = data_store().global_params;
    reset();
  }
  // Handles number slots from 1, so handle 2 names arena.slots[1]. The handle's second number must
  // match the slot's serial; assigning fresh blocks undoes a serial or a null data pointer changed
  // by an earlier case.
  void reset() {
    arena.slots.assign(2, DataBlock{});
    for (uint32_t i = 0; i < 2; ++i) arena.slots[i].slot = i;
    arena.slots[0].data = &shared;
    arena.slots[1].data = &list;
    shared_params_construct(&shared);
    shared.vector_list = DataHandle{2, 1, 0};
    // Entry e holds 10e to 10e + 3, so entry 1 reads 10, 11, 12, 13 and a value tells which entry
    // it came from.
    for (int e = 0; e < 3; ++e)
      for (int i = 0; i < 4; ++i) entries[e].vector[i] = float(10 * e + i);
    list.entries = DataArray{entries, 3};
    data_arena_set(&arena);
    data_store().global_params = DataHandle{1, 1, 0};
  }
  void TearDown() override {
    data_store().global_params = saved_params;
    data_arena_set(saved_arena);
  }
  DataArena* saved_arena = nullptr;
  DataHandle saved_params;
  DataArena arena;
  SharedParams shared{};
  VectorList list;
  VectorListEntry entries[3] = {};
};

// The copy is all or nothing: with one entry, not even the first vector is written. The count is
// taken as signed, since 0xFFFFFFFF read as unsigned would pass a check for at least two.
TEST_F(VectorListTest, GivesTheFirstTwoVectorsOnlyWhenTheListHasTwo) {
  // The entries lie back to back in an array, so their size is the stride; a field that changes it
  // stops the build.
  static_assert(sizeof(VectorListEntry) == 120);
  struct Case {
    const char* what;
    uint32_t count;
    bool stale_list;
    bool no_params;
    bool written;
  };
  const Case cases[] = {
      {"three entries", 3, false, false, true},
      {"two entries", 2, false, false, true},
      {"one entry", 1, false, false, false},
      {"negative count", uint32_t(-1), false, false, false},
      {"stale list handle", 3, true, false, false},
      {"no shared block", 3, false, true, false},
  };
  for (const Case& c : cases) {
    reset();
    list.entries.count = c.count;
    if (c.stale_list) arena.slots[1].serial = 2;
    if (c.no_params) arena.slots[0].data = nullptr;
    // -1 does not occur in the list's vectors, so an output that was never written can be told
    // apart from a copied one.
    float a[4] = {-1, -1, -1, -1}, b[4] = {-1, -1, -1, -1};
    params_first_two_vectors(a, b);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(a[i], c.written ? float(i) : -1.0f) << c.what;
      EXPECT_EQ(b[i], c.written ? float(10 + i) : -1.0f) << c.what;
    }
  }
}

}  // namespace
}  // namespace vantor
