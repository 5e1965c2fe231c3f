// Bonus time capped at the most time left, its message at participant 0
// and its cue; spawn events tested, gated on the online side, and posted
// with w 0.0 and the kind as read.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

using Calls = std::vector<std::string>;
namespace sk = script_constants;

class PlayEventBindings : public test::ScriptContextTest {
 protected:
  void TearDown() override {
    script_game_vars = ScriptGameVars{};
    test::ScriptContextTest::TearDown();
  }
};

TEST_F(PlayEventBindings, BonusTimeGrantsWhatFitsUnderTheCap) {
  static_assert(sk::kBonusTimeCap == 30.0f, "the cases below assume a cap of 30");
  const struct {
    float allowance, elapsed, amount;
    const char* granted;
    const char* left;
  } cases[] = {
      {60, 50, 5, "5", "15"},     // fits
      {60, 50, 40, "20", "30"},   // cut at the cap
      {60, 25, 1, "-5", "30"},    // already above the cap: the excess goes
      {60, 50, -3, "-3", "7"},    // no lower bound
  };
  for (const auto& c : cases) {
    script_game_vars.time_allowance = c.allowance;
    script_game_vars.play_time = c.elapsed;
    game.calls.clear();
    EXPECT_EQ(run("game.bonus_time(" + test::RecordingGame::n(c.amount) + ")"), "");
    EXPECT_EQ(game.calls, (Calls{std::string("bonus ") + c.granted, "participant_position 0",
                                 "bonus_message {0,0,0,0}", std::string("cue 1 0 ") + c.left}))
        << c.amount;
  }
  game.participant_found = true;
  game.calls.clear();
  EXPECT_EQ(run("game.bonus_time(1)"), "");
  EXPECT_EQ(game.calls[2], "bonus_message {4,5,6,1}");
  game.play_present = false;
  game.calls.clear();
  EXPECT_EQ(run("game.bonus_time(1)"), "");
  EXPECT_TRUE(game.calls.empty());
}

TEST_F(PlayEventBindings, SpawnEventsTestFirstThenGateThenPost) {
  const struct {
    const char* code;
    bool allowed;
    Calls calls;
    const char* error;
  } cases[] = {
      {"game.post_spawn_at(1, 2, 3, 3.9)", true, {"spawn_event {1,2,3,0} 3"}, ""},
      {"game.post_spawn_at(1, 2, 3, 'x')", false, {}, "x, y, z and the kind must be numbers"},
      {"game.post_spawn_at(1, 2, 3, 4)", false, {}, ""},
      {"game.post_spawn(6)", true, {"clear_point 60", "spawn_event {9,8,7,1} 6"}, ""},
      {"game.post_spawn()", true, {}, "the kind must be a number"},
      {"game.post_spawn(6)", false, {}, ""},
  };
  for (const auto& c : cases) {
    game.spawn_allowed = c.allowed;
    game.calls.clear();
    const std::string error = run(c.code);
    if (c.error[0] == '\0')
      EXPECT_EQ(error, "") << c.code;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
}

}  // namespace
}  // namespace vantor
