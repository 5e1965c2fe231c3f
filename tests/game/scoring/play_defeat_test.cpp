// What a participant's defeat writes into the play state, the statistics and
// the props, and the team-pool drop with its halves rounded toward zero.
#include "game/scoring/play_defeat.h"

#include <gtest/gtest.h>

#include "game/scoring/kill_record.h"
#include "game/services/participant_services_game.h"
#include "game/props/script_prop.h"
#include "game/scoring/stats_record.h"
#include "platform/bytes/byte_io.h"
#include "script/script_game_vars.h"

namespace vantor {
namespace {

// Gives each test a freshly reset PlayState of its own and puts the global script_game_vars back
// afterwards, so a test may set stamps, modes and flags without affecting the next one.
class PlayDefeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = script_game_vars;
    play_state_reset(state);
  }
  void TearDown() override { script_game_vars = saved_; }

  PlayState state;

 private:
  ScriptGameVars saved_;
};

// The stamp comes from script_game_vars.stamp_value and not from an argument, so it must be set
// before the call.
TEST_F(PlayDefeatTest, TheEntryAndRecordKeepTheDefeatAndANullIndexWritesNothing) {
  script_game_vars.stamp_value = 12.5f;
  const Vec4 at{1, 2, 3, 1}, facing{0, 1, 0, 0};
  play_defeat_entry_write(state, 1, &at, &facing);
  EXPECT_EQ(state.entries[1].defeat_stamp(), 12.5f);
  EXPECT_EQ(state.entries[1].defeat_position()[2], 3.0f);
  EXPECT_EQ(state.entries[1].defeat_direction()[1], 1.0f);
  EXPECT_EQ(state.entries[0].defeat_stamp(), 0.0f);
  PlayState before = state;
  // Entries have no shared fallback: -1 is ignored here just like the indices past the last entry,
  // 3.
  for (int32_t index : {-1, 4, 7}) play_defeat_entry_write(state, index, &at, &facing);
  // Record -1 is the shared record 0.
  for (int32_t index : {-2, 4, 7}) {
    play_defeat_record_count(state, index);
    EXPECT_EQ(play_defeat_pool_take(state, index), 0);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state.records[i].defeat_count(), before.records[i].defeat_count());
    EXPECT_EQ(state.entries[i].defeat_stamp(), before.entries[i].defeat_stamp());
  }

  ParticipantRecord& r = state.records[2];
  r.score = 900;
  play_defeat_record_count(state, 2);
  r.score = 1500;
  play_defeat_record_count(state, 2);
  EXPECT_EQ(r.defeat_count(), 2);
  EXPECT_EQ(r.score_at_first_defeat(), 900);  // the first defeat's score stays
  EXPECT_EQ(r.defeated_mark(), 1);
}

// Half the team's total moves from the pool into the drop, and the whole half is taken from the
// defeated record's own pool. With pool 5 the half is 2, so the drop is 7 + 2 = 9 and 3 remain.
// With pool -3 the half is -1, giving 4 - 1 = 3 and -2 left; rounding down would give 2 and -1.
// With 2 and a team mate's 3, the half of 5 is 2, which empties the record's pool.
TEST_F(PlayDefeatTest, TheDropIsTheCarriedItemsPlusHalfTheTeamPoolTowardZero) {
  struct Row {
    const char* name;
    uint8_t shared_pool;
    int32_t carried, pool, team_mate_pool;
    int32_t drop, pool_after;
  };
  const Row rows[] = {{"team pool 5", 1, 7, 5, 0, 9, 3},
                      {"team pool -3", 1, 4, -3, 0, 3, -2},
                      {"pool spread over the team", 1, 1, 2, 3, 3, 0},
                      {"team pool 1", 1, 0, 1, 0, 0, 1},
                      {"no shared pool", 0, 7, 5, 0, 7, 5},
                      {"nothing carried", 0, 0, 5, 0, 0, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    play_state_reset(state);
    script_game_vars.play_mode_shared_pool = r.shared_pool;
    ParticipantRecord& rec = state.records[1];
    rec.team = 2;
    rec.carried_count() = r.carried;
    rec.pool_count() = r.pool;
    state.records[3].team = 2;
    state.records[3].pool_count() = r.team_mate_pool;
    // If this record were counted, the first row would halve 105 to 52 and drop 59.
    state.records[0].team = 1;
    state.records[0].pool_count() = 100;  // another team's
    EXPECT_EQ(play_defeat_pool_take(state, 1), r.drop);
    EXPECT_EQ(rec.carried_count(), 0);
    EXPECT_EQ(rec.pool_count(), r.pool_after);
  }
  // Record 1 still holds 5 for team 2 from the last row, so the 0 comes from the mode being off
  // and not from an empty pool.
  script_game_vars.play_mode_shared_pool = 0;
  EXPECT_EQ(team_pool_total(state, 2), 0);  // only in shared-pool mode
}

// The statistics are shared and not cleared here, and two type numbers may map to one kind, so the
// counter is read again before each call and compared by its increase. Counters are stored as
// big-endian 32-bit words.
TEST_F(PlayDefeatTest, DeathsAreCountedByTheInstigatorsKindWithinTheCategoryBounds) {
  StatsRecord* stats = current_stats_get();
  ASSERT_NE(stats, nullptr);
  for (int32_t type : {1, 7, 80, 81, -4, 1000}) {
    SCOPED_TRACE(type);
    const int32_t kind = kind_id_for_type_number(type);
    const size_t at = stat_off::deaths_by_kind + 4 * size_t(kind);
    const uint32_t before = load_be32(stats->data() + at);
    play_defeat_stats_add(type);
    EXPECT_EQ(load_be32(stats->data() + at), before + 1);
  }
}

// The call is handed b alone, yet a and c change too: a prop is reached by merely existing,
// without being passed in. The touched prop must end in state 1 and not in the 2 the others get.
TEST_F(PlayDefeatTest, EveryPropTakesTheAftermathAndTheTouchedOneItsOwnState) {
  ScriptProp a, b, c;
  play_defeat_hazard_states(&b);
  EXPECT_EQ(a.override_state, 2);
  EXPECT_EQ(b.override_state, 1);
  EXPECT_EQ(c.override_state, 2);
}

TEST_F(PlayDefeatTest, TheGameServicesSkipTheScriptsWithoutAListAndSetTheFlags) {
  ParticipantServices& services = game_participant_services();
  services.script_list_call("OnNothing");  // no script context: nothing runs
  services.script_list_call_number("OnNothing", 3);
  script_game_vars.all_down_flag = 0;
  services.all_down_flag_set();
  EXPECT_EQ(script_game_vars.all_down_flag, 1);
}

}  // namespace
}  // namespace vantor
