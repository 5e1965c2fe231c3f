// The walks behind the scripts' team and counter values: record 0's team
// score, its team-mates and opponents, and the counter totals with and
// without a single-record play.
#include "game/services/script_services.h"

#include <gtest/gtest.h>

#include "core/shared/shared_object.h"
#include "game/play/play_state.h"

namespace vantor {
namespace {

class ScriptServicesGame : public ::testing::Test {
 protected:
  void SetUp() override { play_state_reset(play_state()); }
  void TearDown() override {
    play_state().participants.clear();
    play_state_reset(play_state());
  }
  // Networked records by key; record 0 is the first local record.
  ParticipantRecord& add(uint32_t key, int32_t team, int64_t score) {
    ParticipantRecord& r = extra[key];
    r.team = team;
    r.score = score;
    play_state().participants[key] = &r;
    return r;
  }
  ParticipantRecord extra[8];
  ScriptGameServices& g = game_script_services();
};

TEST_F(ScriptServicesGame, TheTeamScoreAndCountsFollowRecordZerosTeam) {
  add(1, 0, 10);
  add(2, 0, 20);
  add(3, 1, 5);
  add(4, 2, 100);  // a team of neither side adds nothing
  ParticipantRecord& own = *play_record_get(play_state(), -1);
  const struct {
    int32_t team;
    int64_t score;
    int32_t mates, opponents;
  } cases[] = {{0, 30, 2, 2}, {1, 5, 1, 3}, {2, 5, 1, 3}};
  for (const auto& c : cases) {
    own.team = c.team;
    EXPECT_EQ(g.own_team_score(), c.score) << c.team;
    EXPECT_EQ(g.team_mate_count(), c.mates) << c.team;
    EXPECT_EQ(g.opponent_count(), c.opponents) << c.team;
  }
  play_state().participants.clear();
  EXPECT_EQ(g.own_team_score(), 0);
  EXPECT_EQ(g.team_mate_count(), 0);
}

TEST_F(ScriptServicesGame, ASingleRecordPlayCountsTheFirstCounterOnlyForMembersStillThere) {
  ParticipantRecord& own = *play_record_get(play_state(), -1);
  own.counter_1() = 100;
  own.counter_2() = 1;
  EXPECT_EQ(g.counter_total(false), 101);  // outside single-record play: record 0 only
  ParticipantRecord& r = add(1, 0, 0);
  r.counter_1() = 4;
  r.counter_2() = 3;
  ASSERT_TRUE(play_single_record_test(play_state()));
  EXPECT_EQ(g.counter_total(false), 3);  // no member
  SharedObject member;
  uint8_t departed = 0;
  member.departed = &departed;
  r.owner = &member;
  EXPECT_EQ(g.counter_total(false), 7);
  departed = 1;
  EXPECT_EQ(g.counter_total(false), 3);
  r.owner = nullptr;
}

}  // namespace
}  // namespace vantor
