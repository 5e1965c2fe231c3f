// The participant and award bindings: the id read as a saturating integer,
// the one walk each makes, and the sounds and statistics the awards add
// whether or not anyone matched.
#include <string>
#include <vector>

#include "script_fixture.h"

namespace vantor {
namespace {

// Calls the participant and award bindings from Lua and compares the recorder's full list of
// calls, so the order of preset, sound and statistic entries matters as much as their values. The
// position query is also read back from the script side, with and without a participant to find.
class ParticipantBindings : public test::ScriptContextTest {};

using Calls = std::vector<std::string>;

// Ids lose their fraction (7.9 gives 7), saturate (1e12 gives 2147483647) and fall back to 0 when
// absent or not a number. The script flag follows Lua truth instead, so the number 0 counts as
// true.
TEST_F(ParticipantBindings, EachBindingMakesItsWalkWithTheIdAsAnInteger) {
  const struct {
    const char* code;
    Calls calls;
  } cases[] = {
      {"game.preset_first(-1)", {"preset -1 1 -1", "sound 128"}},
      {"game.preset_first(7.9)", {"preset 7 1 -1", "sound 128"}},
      {"game.preset_second(2)", {"preset 2 2 0"}},
      {"game.preset_second()", {"preset 0 2 0"}},
      {"game.fill_participants()", {"fill"}},
      {"game.send_participants_value(2.5)", {"send 2.5"}},
      {"game.send_participants_value()", {"send 0"}},
      {"game.send_opponents_value(3, 1.5)", {"send_opponents 3 1.5"}},
      {"game.send_opponents_value('x')", {"send_opponents 0 0"}},
      {"game.participants_script_flag(nil)", {"script_flag 0"}},
      {"game.participants_script_flag(0)", {"script_flag 1"}},
      {"game.participants_point(1, 2, 3)", {"point {1,2,3,0}"}},
      {"game.participant_position(1e12)", {"participant_position 2147483647"}},
  };
  for (const auto& c : cases) expect_calls(c.code, c.calls);
  EXPECT_EQ(eval("select('#', game.participant_position(0))"), "3");
  // The outer parentheses cut select's results to one value, the third coordinate.
  EXPECT_EQ(eval("(select(3, game.participant_position(0)))"), "0");
  game.participant_found = true;
  EXPECT_EQ(eval("(select(3, game.participant_position(0)))"), "6");
}

TEST_F(ParticipantBindings, EveryAwardSetsItsValueThenSoundsAndCountsFourTimes) {
  const struct {
    const char* name;
    // The counter does not follow the slot: award_b has slot 1 but counter 4.
    int preset, slot, sound, counter;
  } cases[] = {
      {"award_a", 2, 0, 190, 0},  {"award_b", 9, 1, 194, 4}, {"award_c", 5, 2, 191, 1},
      {"award_d", 11, 3, 193, 3}, {"award_e", 8, 4, 195, 5}, {"award_f", 7, 5, 196, 6},
      {"award_g", 3, 6, 192, 2},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    EXPECT_EQ(run(std::string("game.") + c.name + "(-1)"), "") << c.name;
    const std::string stat = "stat " + std::to_string(c.counter) + " 1";
    // Sound 128 comes before the award's own sound, and the statistic is added as four separate
    // calls of 1.
    EXPECT_EQ(game.calls, (Calls{"preset -1 " + std::to_string(c.preset) + " " + std::to_string(c.slot), "sound 128",
                                 "sound " + std::to_string(c.sound), stat, stat, stat, stat}))
        << c.name;
  }
  game.calls.clear();
  EXPECT_EQ(run("game.award_short('x')"), "");  // not a number: participant 0
  // This award has slot -1 and no sound of its own after 128.
  EXPECT_EQ(game.calls, (Calls{"preset 0 13 -1", "sound 128", "stat 7 1", "stat 7 1", "stat 7 1", "stat 7 1"}));
}

}  // namespace
}  // namespace vantor
