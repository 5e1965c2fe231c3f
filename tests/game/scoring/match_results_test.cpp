// A team match's results: the local player's place among the players in
// the game and its rank points, the outcome from the objectives and the
// team totals, and what the match counts, keeps and awards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/flow/state_requests.h"
#include "game/play/play_item.h"
#include "game/scoring/match_results.h"
#include "online/platform/match_awards.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

using testing::SessionFixture;

class MatchResultsTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The sample's team match item, with its script.
    for (const tools::ScriptFile& f : tools::sample_mode_script_files())
      if (f.path == "scripts/team_play.lua") dir.write(f.path, f.text);
    s = open_play(int32_t(tools::kSampleTeamItemKey));
    ASSERT_EQ(script_game_vars.game_mode, 7);
    outcomes_clear();
  }
  void TearDown() override {
    outcomes_clear();
    play_state().participants.clear();
    close_play(s);
    last_match_results_free();
    SessionFixture::TearDown();
  }
  ParticipantRecord& local() { return play_state().records[0]; }
  // The match counters outlive the play state's resets.
  void outcomes_clear() {
    local().wins() = local().draws() = local().losses() = 0;
    local().score_total() = 0;
    local().owner = nullptr;
  }
  uint32_t rank_points() { return records.records[0].u32(rec::rank_points); }
  // The session's members: the others in order with the local record at
  // its place.
  void seat(std::vector<ParticipantRecord>& others, size_t local_at, uint32_t local_state, uint32_t other_state) {
    services.member_list.clear();
    services.member_states.clear();
    for (size_t i = 0; i <= others.size(); ++i) {
      const bool is_local = i == local_at;
      services.member_list.push_back(is_local ? &local() : &others[i < local_at ? i : i - 1]);
      services.member_states.push_back(is_local ? local_state : other_state);
    }
  }
  PlaySessionObject* s = nullptr;
};

TEST_F(MatchResultsTest, ThePlaceAmongThePlayersInTheGameGivesItsRankPoints) {
  struct Case {
    const char* name;
    int64_t local_score;
    std::vector<int64_t> others;
    size_t local_at;
    uint32_t local_state, other_state;
    int32_t rank;
    uint32_t points;
  };
  const uint32_t* pts = tools::kSampleRankPoints;
  const uint32_t least = tools::kSampleRankPointsMinimum;
  const Case cases[] = {
      {"the best of three", 500, {300, 100}, 2, 2, 2, 0, pts[0]},
      {"the last of three", 50, {300, 100}, 0, 2, 2, 2, pts[2]},
      {"a place past the table", 10, {300, 200, 100}, 0, 2, 2, 3, least},
      {"not in the game: the best place's points", 10, {300}, 0, 1, 2, 0, pts[0]},
      {"the others not in the game", 100, {900, 800}, 2, 2, 3, 0, pts[0]},
      {"equal scores keep the member order", 300, {300, 300}, 1, 2, 2, 1, pts[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ParticipantRecord> others(c.others.size());
    for (size_t i = 0; i < others.size(); ++i) others[i].score = c.others[i];
    local().score = c.local_score;
    seat(others, c.local_at, c.local_state, c.other_state);
    records.records[0].set_u32(rec::rank_points, 0);
    play_results_match(s);
    const MatchResults* kept = last_match_results_get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rank, c.rank);
    EXPECT_EQ(kept->points, c.points);
    EXPECT_EQ(rank_points(), c.points);
    EXPECT_EQ(kept->score, c.local_score);
  }
}

TEST_F(MatchResultsTest, WithoutARankPointsTableNoPointsAreGiven) {
  auto* params = static_cast<SharedParams*>(global_params_get());
  ASSERT_NE(params, nullptr);
  const DataHandle table = params->rank_points;
  data_handle_init(&params->rank_points);
  services.member_list = {&local()};
  services.member_states = {2};
  records.records[0].set_u32(rec::rank_points, 7);
  play_results_match(s);
  params->rank_points = table;
  EXPECT_EQ(last_match_results_get()->rank, 0);
  EXPECT_EQ(last_match_results_get()->points, 0u);
  EXPECT_EQ(rank_points(), 7u);
}

TEST_F(MatchResultsTest, TheOutcomeFollowsTheObjectivesThenTheTotals) {
  struct Case {
    const char* name;
    uint8_t done[2];
    int32_t team;
    int64_t own, other;
    int32_t outcome;
  };
  const Case cases[] = {
      {"own objective alone", {1, 0}, 0, 0, 900, kMatchWon},
      {"the other's objective", {0, 1}, 0, 900, 0, kMatchLost},
      {"both objectives", {1, 1}, 1, 900, 0, kMatchLost},
      {"a greater total", {0, 0}, 1, 20, 10, kMatchWon},
      {"equal totals", {0, 0}, 0, 10, 10, kMatchDraw},
      {"a smaller total", {0, 0}, 0, 10, 20, kMatchLost},
      {"no team reads no objective", {0, 1}, 2, 20, 10, kMatchWon},
  };
  for (const Case& c : cases)
    EXPECT_EQ(match_outcome(c.done, c.team, c.own, c.other), c.outcome) << c.name;
}

TEST_F(MatchResultsTest, AWonMatchIsCountedAndKeptWithThePlayersCopies) {
  ParticipantRecord rival;
  rival.team = 1;
  rival.score = 300;
  rival.owner = reinterpret_cast<SharedObject*>(&rival);  // stands for its member's link
  rival.stat_1 = 6;  // kills against lost lives: a ratio of 3
  rival.stat_2 = 2;
  local().team = 0;
  local().score = 500;
  local().owner = reinterpret_cast<SharedObject*>(&local());
  local().wins() = 2;
  play_state().participants = {{0, &local()}, {1, &rival}};
  std::vector<ParticipantRecord> none;
  services.member_list = {&local(), &rival};
  services.member_states = {2, 2};
  s->participants[0] = &local();
  s->participants[3] = &rival;
  s->participants[5] = &none.emplace_back();  // no member link: stays empty

  play_results_match(s);
  MatchResults* kept = last_match_results_get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->outcome, kMatchWon);
  EXPECT_EQ(local().wins(), 3);
  EXPECT_EQ(local().score_total(), 500);
  EXPECT_EQ(kept->names[0], "player 0");
  EXPECT_EQ(kept->names[3], "player 1");
  EXPECT_EQ(kept->names[5], "");
  EXPECT_EQ(kept->participants[3].score, 300);
  EXPECT_EQ(kept->participants[3].team, 0);
  EXPECT_EQ(kept->participants[0].wins(), 0);
  EXPECT_EQ(kept->participants[0].owner, nullptr);
  EXPECT_EQ(kept->participants[5].score, 0);
  // An empty slot is all zero, not a fresh record's defaults.
  EXPECT_EQ(kept->participants[5].level, 0);
  EXPECT_EQ(kept->participants[5].entry_index[0], 0);
  EXPECT_EQ(kept->participants[5].display_scale[0], 0.0f);
  // The awards of the map's participants: the rival's ratio (its lowest
  // score goes with it, as a participant keeps one award), the local
  // player's score; nobody is left for the last.
  EXPECT_EQ(match_awards.slots[0], &rival);
  EXPECT_EQ(match_awards.slots[1], nullptr);
  EXPECT_EQ(match_awards.slots[10], &local());
  EXPECT_EQ(match_awards.slots[11], nullptr);
  // The win and the match without an aux spawn are counted by the item's
  // kind into the player's statistics.
  const int32_t kind = play_item_find(s->data_id)->mode_id;
  const uint8_t* stats = records.records[0].statistics();
  EXPECT_EQ(stats_word(stats, stat_off::play_item_tallies_a + 4 * size_t(kind)), 1u);
  EXPECT_EQ(stats_word(stats, stat_off::play_item_tallies_b + 4 * size_t(kind)), 1u);

  // A lost one counts a loss and no win.
  rival.score = 900;
  play_results_match(s);
  EXPECT_EQ(last_match_results_get()->outcome, kMatchLost);
  EXPECT_EQ(local().losses(), 1);
  EXPECT_EQ(stats_word(stats, stat_off::play_item_tallies_a + 4 * size_t(kind)), 1u);
}

}  // namespace
}  // namespace vantor
