// The continue offer of a failed play: the round is held for it once, a
// refusal lets the round end, a continue gives back lives or time by mode
// and doubles the next price, and the goal follows the score.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/data_lookup.h"
#include "game/flow/frame.h"
#include "game/world/removal_queue.h"
#include "game/play/play_continue.h"
#include "game/play/play_update.h"
#include "script/script_game_vars.h"
#include "tools/sample_core.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

using testing::SessionFixture;

// Drives the end-of-round step against the continue offer of a session opened from one sample
// item. The tests write a failure into the global script variables and play state, set the phase,
// then call round_end_step, which either holds the play or sets round_over. The later tests call
// the continue and goal functions directly, with the session's price and thresholds set by hand.
class PlayContinueTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    s = open_play(int32_t(tools::kCoreItemA));
  }
  void TearDown() override {
    world_reset();
    close_play(s);
    SessionFixture::TearDown();
  }
  // Mode 0 with nothing left and a score under the low goal: ended, failed.
  void failed_round() {
    // Clearing the whole block also wipes the round_over of an earlier round, so a test that loops
    // can tell a fresh ending from an old one.
    script_game_vars = ScriptGameVars{};
    PlayState& state = play_state();
    state.records_in_play = 1;
    state.entries_in_play = 1;
    state.records[0].lives() = 0;
    state.records[0].score = 0;
    state.entries[0].free_respawn = 0;
  }
  bool called(const std::string& what) const {
    return std::find(front.calls.begin(), front.calls.end(), what) != front.calls.end();
  }
  PlaySessionObject* s = nullptr;
};

TEST_F(PlayContinueTest, AFailedRoundIsHeldForTheOfferUntilItIsRefused) {
  EXPECT_EQ(continue_offer_price(s), tools::kSampleContinuePrice);
  failed_round();
  set_phase(kPhaseRunning);
  round_end_step(s, step_length);
  EXPECT_EQ(phase(), kPhaseHeld);
  EXPECT_EQ(script_game_vars.round_over, 0);
  EXPECT_TRUE(called("event 57"));

  // Refused and resumed: the same failed round ends.
  play_continue_refuse();
  // The refusal has to stand before the next end step: it makes the offer unavailable, so that
  // step ends the round instead of holding it again.
  play_phase_resume();
  EXPECT_FALSE(continue_offer_available(s));
  round_end_step(s, step_length);
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_EQ(script_game_vars.round_over, 1);
}

TEST_F(PlayContinueTest, WithoutAPriceOrOutsideRunningPlayTheFailedRoundEnds) {
  struct Case {
    const char* name;
    int32_t phase;
    int32_t price;
  };
  // Each case takes away one condition of the offer: the first runs but has a price of 0, the
  // second has a price of 4 but is paused.
  for (const Case& c : {Case{"no price", kPhaseRunning, 0}, Case{"paused", kPhasePaused, 4}}) {
    SCOPED_TRACE(c.name);
    failed_round();
    s->continue_price = c.price;
    set_phase(c.phase);
    round_end_step(s, step_length);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(script_game_vars.round_over, 1);
  }
}

TEST_F(PlayContinueTest, AContinueGivesBackByModeAndDoublesThePrice) {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  ASSERT_NE(params, nullptr);
  struct Case {
    int32_t mode;
    int32_t lives_given;
    float time_given;
  };
  // Modes 0, 5 and 6 get lives, 2 and 7 get time, 4 gets one fixed life plus time, and 1 gets
  // neither, yet its price still goes from 4 to 8.
  const Case cases[] = {
      {0, params->bonus_lives, 0.0f}, {5, params->bonus_lives, 0.0f}, {6, params->bonus_lives, 0.0f},
      {2, 0, params->bonus_time},     {7, 0, params->bonus_time},     {4, 1, params->bonus_time},
      {1, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    script_game_vars = ScriptGameVars{};
    script_game_vars.game_mode = c.mode;
    script_game_vars.time_allowance = 10.0f;
    play_state().records[0].lives() = 0;
    s->continue_price = 4;
    continue_apply(s);
    EXPECT_EQ(play_state().records[0].lives(), c.lives_given);
    EXPECT_FLOAT_EQ(script_game_vars.time_allowance, 10.0f + c.time_given);
    EXPECT_EQ(continue_offer_price(s), 8);
  }
}

TEST_F(PlayContinueTest, TheGoalIsTheNextThresholdAboveTheScore) {
  s->threshold_low = 100;
  s->threshold_middle = 200;
  s->threshold_top = 300;
  struct Case {
    int64_t score;
    int32_t level;
    uint32_t goal;
  };
  // A score equal to a threshold has passed it: 99 still aims at 100, while 100 aims at 200. Past
  // the top one the goal stays put, so 5000 keeps 300.
  for (const Case& c : {Case{0, 0, 100}, Case{99, 0, 100}, Case{100, 1, 200}, Case{199, 1, 200}, Case{200, 2, 300},
                        Case{5000, 2, 300}, Case{-1, 2, 300}}) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(goal_level_get(s, c.score), c.level);
    EXPECT_EQ(goal_score_get(s, goal_level_get(s, c.score)), c.goal);
  }
}

}  // namespace
}  // namespace vantor
