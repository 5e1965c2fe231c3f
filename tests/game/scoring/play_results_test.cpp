// A single play's results: the tiers under the objective rule, the points
// by the unadjusted score, and the commit that keeps a copy with the play's
// award rows and records the play in the local record's progress.
#include <gtest/gtest.h>

#include <string>

#include "data/records/progress_tables.h"
#include "game/flow/award_rewards.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "game/scoring/score_tables.h"
#include "game/services/record_services.h"
#include "online/platform/user_queries.h"
#include "script/script_game_vars.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

using testing::SessionFixture;

class PlayResultsTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    s = open_play(int32_t(tools::kCoreItemA));
    s->threshold_low = 1000;
    s->threshold_middle = 2000;
    s->threshold_top = 3000;
  }
  void TearDown() override {
    close_play(s);
    last_play_results_free();
    pending_result_lines().clear();
    SessionFixture::TearDown();
  }
  PlaySessionObject* s = nullptr;
};

TEST_F(PlayResultsTest, TheTiersFollowTheScoreAndTheObjectiveRule) {
  struct Case {
    const char* name;
    int64_t score;
    uint8_t objective_mode, done;
    int64_t final_score;
    uint8_t low, middle, top;
  };
  const Case cases[] = {
      {"below every threshold", 999, 0, 0, 999, 0, 0, 0},
      {"equal to the middle threshold", 2000, 0, 0, 2000, 1, 1, 0},
      {"above every threshold", 5000, 0, 0, 5000, 1, 1, 1},
      {"objective mode, nothing done", 5000, 1, 0, 5000, 0, 0, 0},
      {"objective mode, one done, low score", 10, 1, 1, 1000, 1, 0, 0},
      {"objective mode, one done, high score", 2500, 1, 1, 2500, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play_state().records[0].score = c.score;
    s->objective_mode = c.objective_mode;
    s->objective_done[1] = c.done;
    PlayResults r;
    play_results_tiers(s, &r);
    EXPECT_EQ(r.final_score, c.final_score);
    EXPECT_EQ(r.passed, c.low);
    EXPECT_EQ(r.tier_low, c.low);
    EXPECT_EQ(r.tier_middle, c.middle);
    EXPECT_EQ(r.tier_top, c.top);
  }
}

// The results keep each entry's score and team for the screens after the
// play; a team play sums each team's, a play of another mode keeps none.
TEST_F(PlayResultsTest, ThePlayersScoresAndTeamTotalsAreKept) {
  PlayState& st = play_state();
  const int64_t scores[3] = {500, 300, 200};
  const int32_t teams[3] = {0, 1, 0};
  for (int32_t k = 0; k < 3; ++k) {
    st.entries[k].record_index = k;
    st.records[k].score = scores[k];
    st.records[k].team = teams[k];
  }
  st.entries_in_play = 3;
  for (int32_t mode : {play_constants::kTeamPlayMode, 2}) {
    script_game_vars.game_mode = mode;
    PlayResults r;
    play_results_players(&r);
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(r.players.scores[k], scores[k]);
      EXPECT_EQ(r.players.teams[k], teams[k]);
    }
    EXPECT_EQ(r.players.teams[3], -1);  // past the entries in play
    const bool teamed = mode == play_constants::kTeamPlayMode;
    EXPECT_EQ(r.players.teamed, teamed ? 1 : 0);
    EXPECT_EQ(r.players.team_totals[0], teamed ? 700 : 0);
    EXPECT_EQ(r.players.team_totals[1], teamed ? 300 : 0);
  }
  script_game_vars.game_mode = 0;
}

// A team play keeps the match award each entry's participant holds, for
// the results to label its row: the best score wins, the lowest earns the
// gentlest, a tie takes the award from both, and the first left with none
// takes part. A play of another mode keeps no awards.
TEST_F(PlayResultsTest, ATeamPlayKeepsTheAwardEachPlayerHolds) {
  constexpr int32_t kGentlest = 1, kWinner = 10, kTakingPart = 11;
  const struct {
    const char* name;
    int32_t mode;
    int64_t scores[3];
    int32_t slots[4];
  } cases[] = {
      {"three scores", play_constants::kTeamPlayMode, {500, 300, 200}, {kWinner, kTakingPart, kGentlest, -1}},
      {"a tie at the top", play_constants::kTeamPlayMode, {500, 500, 200}, {kTakingPart, -1, kGentlest, -1}},
      {"another mode", 2, {500, 300, 200}, {-1, -1, -1, -1}},
  };
  PlayState& st = play_state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t k = 0; k < 3; ++k) {
      st.entries[k].record_index = k;
      st.records[k].score = c.scores[k];
      st.records[k].team = k & 1;
    }
    st.entries_in_play = 3;
    script_game_vars.game_mode = c.mode;
    PlayResults r;
    play_results_players(&r);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(r.players.award_slots[k], c.slots[k]) << "entry " << k;
  }
  script_game_vars.game_mode = 0;
}

TEST_F(PlayResultsTest, TheCommitKeepsACopyWithTheRowsAndRecordsTheProgress) {
  // The title's record services: the commit reads the level list from the
  // game's data.
  struct TitleServices {
    TitleServices() { record_services_set(&game_record_services()); }
    ~TitleServices() { record_services_set(nullptr); }
  } title_services;
  selected_table = 0;
  selected_item = 0;
  play_state().records[0].score = 2500;
  pending_result_lines().push_back(RewardRow{"award", "detail", nullptr});
  play_results_default(s);
  const PlayResults* kept = last_play_results_get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->final_score, 2500);
  EXPECT_EQ(kept->tier_middle, 1);
  EXPECT_EQ(kept->new_middle, 1);
  const int32_t* pts = tools::kSampleResultPoints;
  // The middle tier's bonus; the session's time lies under the time
  // threshold, so no time bonus.
  EXPECT_EQ(kept->points, pts[0] + pts[3]);
  ASSERT_EQ(kept->lines.size(), 1u);
  EXPECT_EQ(kept->lines[0].label, "award");
  EXPECT_TRUE(pending_result_lines().empty());
  EXPECT_EQ(next_item_unlocked, 1);
  // The play is in the record: its tiers, its best score; a replay of the
  // same item earns nothing new and unlocks nothing.
  EXPECT_TRUE(progress_entry_tier2(records.records[0], 0, 0));
  EXPECT_EQ(progress_entry_score(records.records[0], 0, 0), 2500u);
  play_results_default(s);
  kept = last_play_results_get();
  EXPECT_EQ(kept->new_middle, 0);
  EXPECT_EQ(kept->progress_score, 2500);
  EXPECT_EQ(next_item_unlocked, 0);
  EXPECT_TRUE(kept->lines.empty());

  // Flow 6 plays table 1 and leaves the pending rows alone.
  pending_result_lines().push_back(RewardRow{"kept for later", "", nullptr});
  play_results_flow6(s);
  EXPECT_EQ(last_play_results_get()->table_kind, 1);
  EXPECT_EQ(last_play_results_get()->points, 0);
  EXPECT_EQ(pending_result_lines().size(), 1u);
}

// A default play enters its score, tag and the player's name into the
// selected item's score table; flow 6 enters nothing.
TEST_F(PlayResultsTest, ADefaultPlayEntersItsResultIntoTheSelectedItemsScoreTable) {
  selected_table = 0;
  selected_item = 0;
  selected_item_key = 77;
  ParticipantRecord& p = play_state().records[0];
  p.score = 700;
  p.tag_value = 5;
  play_results_default(s);
  const ScoreTable& table = score_table_map_get(play_state().score_tables, 77);
  EXPECT_EQ(table.entries[0].value, 700);
  EXPECT_EQ(table.entries[0].tag, 5);
  EXPECT_STREQ(table.entries[0].text, user_display_name(local_peer_index_get()));
  EXPECT_EQ(table.entries[1].value, 700);  // the best so far

  selected_item_key = 78;
  play_results_flow6(s);
  EXPECT_EQ(score_table_map_get(play_state().score_tables, 78).entries[0].value, 0);
  play_state().score_tables.clear();
}

// A play of several entries leaves the players' total as the kept copy's
// score for the result pages; its awards and its recorded best stay the
// local participant's. A play of one keeps its own score.
TEST_F(PlayResultsTest, APlayOfSeveralKeepsThePlayersTotalAsItsScore) {
  selected_table = 0;
  selected_item = 0;
  PlayState& st = play_state();
  const int64_t scores[3] = {1200, 300, 0};
  for (int32_t k = 0; k < 3; ++k) {
    st.entries[k].record_index = k;
    st.records[k].score = scores[k];
  }
  for (int32_t entries : {3, 1}) {
    SCOPED_TRACE(std::to_string(entries) + " entries");
    st.entries_in_play = entries;
    play_results_default(s);
    const PlayResults* kept = last_play_results_get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->players.count, entries);
    EXPECT_EQ(kept->final_score, entries == 3 ? 1500 : 1200);
    EXPECT_EQ(kept->tier_low, 1);
    EXPECT_EQ(kept->tier_middle, 0);
    EXPECT_EQ(progress_entry_score(records.records[0], 0, 0), 1200u);
  }
}

}  // namespace
}  // namespace vantor
