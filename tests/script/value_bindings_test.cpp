// The bindings that read and write single values of the play: what each
// pushes from the game's answers, the narrowing of 64-bit values, the
// argument rules, and the listener and field-name bindings of the context.
#include <string>
#include <vector>

#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

// Puts values into the recording game, the script context and script_game_vars, reads them back
// through Lua, and checks the writing bindings by the calls they log. The fixture enters the
// context in the service registry before each test and removes it afterwards. The registry and
// script_game_vars both outlive a test, so teardown must reset what was changed there.
class ValueBindings : public test::ScriptContextTest {
 protected:
  void SetUp() override {
    test::ScriptContextTest::SetUp();
    // The registry stays in place between tests, so it is created only when it does not exist yet.
    if (!service_registry) service_registry_create();
    service_registry_set(game_service_slot, &context);
  }
  void TearDown() override {
    // The slot points at a member of this fixture and would dangle once the fixture is destroyed,
    // so it is emptied first.
    service_registry_set(game_service_slot, nullptr);
    script_game_vars = ScriptGameVars{};
    test::ScriptContextTest::TearDown();
  }
  // The values an expression returns, joined by spaces.
  std::string values_of(const std::string& call) {
    // The call text is pasted in three times, so the binding runs three times; use this only for
    // bindings that read. The extra parentheses around select cut its results to exactly one, and
    // tostring lets a missing value join as "nil". A fourth result would go unnoticed.
    return eval("table.concat({tostring((select(1, " + call + "))), tostring((select(2, " + call +
                "))), tostring((select(3, " + call + ")))}, ' ')");
  }
};

TEST_F(ValueBindings, ReadBindingsPushTheGamesValuesAsTheirKinds) {
  auto& v = game.values;
  v.active = 12;
  v.value_a = -3;
  v.value_b = 8;
  v.chain = 4;
  v.peak = 0xFFFFFFFFu;
  // The binding answers one more than the stored index, so 0 is read as 1.
  v.index = 0;
  v.collectibles = 17;
  v.marked = 2;
  v.by_state = 5;
  // Only the low 32 bits reach the script, so 2^32 + 7 arrives as 7.
  v.team_score = (int64_t(1) << 32) + 7;
  // Narrowed to a signed 32-bit number, 2^31 becomes -2147483648.
  v.score = int64_t(1) << 31;
  v.entries = 3;
  v.mates = 2;
  v.opponents = 1;
  v.counters = 7;
  v.counters_all = 24;
  v.choice = 5;
  v.field_name = "field_a";
  const struct {
    const char* expr;
    const char* value;
  } cases[] = {
      {"game.active_entity_count()", "12"},
      {"game.participant_value_a()", "-3"},
      {"game.participant_value_b()", "8"},
      {"game.scripted_chain_count()", "4"},
      {"game.peak_counter()", "4294967295"},  // unsigned, not -1
      {"game.record_index()", "1"},
      {"game.collectible_total()", "17"},
      {"game.count_marked()", "2"},
      {"game.count_entities_in_state()", "5"},
      {"game.constant()", "50"},
      {"game.own_team_score()", "7"},
      {"game.score()", "-2147483648"},
      {"game.team_mates()", "2"},
      {"game.opponents()", "1"},
      {"game.counter_total()", "7"},
      {"game.counter_total_all()", "24"},
      {"game.player_choice()", "5"},
      {"game.play_field_name()", "field_a"},
      {"(game.anchor_value())", "nil"},  // no anchor: no result at all
      {"select('#', game.anchor_value())", "0"},
      {"game.run_mode_is_2()", "false"},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;
  v.anchor = true;
  v.anchor_value = 2.5f;
  v.run_mode = 2;
  EXPECT_EQ(eval("game.anchor_value()"), "2.5");
  EXPECT_EQ(eval("game.run_mode_is_2()"), "true");
  EXPECT_EQ(eval("game.last_step()"), "0");
  // This value belongs to the script context, not to the game's values.
  context.last_step = 0.25f;
  EXPECT_EQ(eval("game.last_step()"), "0.25");
}

// The mode decides the source of both answers. While it is off, the time is the stored play_time,
// 12.5, and the entry count is rule_entry_mode, 2.
TEST_F(ValueBindings, ThePlayTimeAndTheEntryCountFollowTheSingleRecordMode) {
  script_game_vars.play_time = 12.5f;
  script_game_vars.shared_start_time = 100.0f;
  script_game_vars.rule_entry_mode = 2;
  game.values.clock = 130.0f;
  game.values.entries = 5;
  EXPECT_EQ(eval("game.play_time()"), "12.5");
  EXPECT_EQ(eval("game.entry_count()"), "2");
  // With the mode on, the time is the game's clock minus the shared start, 130 - 100 = 30, and the
  // count is the game's own 5.
  game.values.single = 1;
  EXPECT_EQ(eval("game.play_time()"), "30");
  EXPECT_EQ(eval("game.entry_count()"), "5");
}

TEST_F(ValueBindings, CornersAndEntityCountsReadTheirArgumentsAsTheRulesSay) {
  EXPECT_EQ(values_of("game.corner()"), "7 8 0");  // no argument reads as corner 0
  // A corner outside the range gives three zeros and raises no error.
  EXPECT_EQ(values_of("game.corner(4)"), "0 0 0");
  EXPECT_EQ(values_of("game.corner(-1)"), "0 0 0");
  game.values.active = 9;
  game.values.by_type = 3;
  game.calls.clear();
  EXPECT_EQ(eval("game.count_entities()"), "9");
  // Only a call with exactly one argument counts by type; with none or two the total of 9 comes
  // back and no type query is logged. An explicit nil is still one argument and reads as type 0,
  // and 2.9 is cut to type 2.
  EXPECT_EQ(eval("game.count_entities(1, 2)"), "9");
  EXPECT_EQ(eval("game.count_entities(2.9)"), "3");
  EXPECT_EQ(eval("game.count_entities(nil)"), "3");
  EXPECT_EQ(game.calls, (std::vector<std::string>{"entity_count_of_type 2", "entity_count_of_type 0"}));
  EXPECT_EQ(run("game.position_table(1, 2, 3, {})"), "");
  EXPECT_NE(run("game.position_table(1, 2, 3)").find("the fourth argument must be a table"), std::string::npos);
}

// set_long_value writes only when its first argument is above zero after conversion. So 0, -1 and
// NaN, which becomes the lowest integer, do nothing, while 2^53 saturates to 2147483647 and is
// written. A table reads as 0 and is skipped, but a string of 100000 nines saturates.
// set_record_values instead tests both arguments and raises.
TEST_F(ValueBindings, RecordWritesTestTheirArgumentsOrGateOnTheValue) {
  const struct {
    const char* code;
    std::vector<std::string> calls;
    bool raises;
  } cases[] = {
      {"game.set_long_value(5, 9)", {"record_long_value_set 5 9"}, false},
      {"game.set_long_value(0, 9)", {}, false},
      {"game.set_long_value()", {}, false},
      {"game.set_record_values(3, 0.5)", {"record_values_set 3 0.5"}, false},
      {"game.set_record_values('3', 2)", {"record_values_set 3 2"}, false},
      {"game.set_record_values(3)", {}, true},
      {"game.set_record_values('x', 1)", {}, true},
      {"game.set_entry_values(1.5)", {"entry_values_set 1.5"}, false},
      {"game.set_entry_values()", {"entry_values_set 0"}, false},
      // Wrong values: integers saturate (NaN the lowest), a float is
      // narrowed (to an infinity past its range), a NaN float reads as 0.
      {"game.set_long_value(2^53, 2^32)", {"record_long_value_set 2147483647 2147483647"}, false},
      {"game.set_long_value(1e308, 0/0)", {"record_long_value_set 2147483647 -2147483648"}, false},
      {"game.set_long_value(0/0, 1) game.set_long_value(-2^31, 1) game.set_long_value(-1, 1)", {}, false},
      {"game.set_long_value({}, true) game.set_long_value(string.rep('9', 100000), 1)",
       {"record_long_value_set 2147483647 1"}, false},
      {"game.set_record_values(0/0, 0/0)", {"record_values_set -2147483648 0"}, false},
      {"game.set_record_values(-2^31 - 1, 1e308)", {"record_values_set -2147483648 inf"}, false},
      {"game.set_record_values(2^32, -1e308)", {"record_values_set 2147483647 -inf"}, false},
      {"game.set_record_values({}, 1)", {}, true},
      {"game.set_record_values(1, true)", {}, true},
      {"game.set_entry_values(0/0)", {"entry_values_set 0"}, false},
      {"game.set_entry_values(1e308) game.set_entry_values(-1)", {"entry_values_set inf", "entry_values_set -1"}, false},
      {"game.set_entry_values({}) game.set_entry_values(false)", {"entry_values_set 0", "entry_values_set 0"}, false},
      {"game.count_tally() game.count_tally()", {"record_tally_add", "record_tally_add"}, false},
      {"game.post_phase_event()", {}, false},
      {"game.unlock_first()", {"local_unlock_0_set"}, false},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    const std::string error = run(c.code);
    // Every raising row is a call of set_record_values, so one message is enough, and whether it
    // is present must match the row's flag.
    EXPECT_EQ(error.find("set_record_values: the word and the value must be numbers") != std::string::npos,
              c.raises)
        << c.code << ": " << error;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
  // count_tally also raises this shared counter besides calling the game. One row calls it twice,
  // hence 2.
  EXPECT_EQ(script_game_vars.tally_total, 2);
  // In the table above the run mode was not yet 2 and post_phase_event did nothing; in mode 2 it
  // posts its event.
  game.values.run_mode = 2;
  game.calls.clear();
  EXPECT_EQ(run("game.post_phase_event()"), "");
  EXPECT_EQ(game.calls, (std::vector<std::string>{"phase2_event_post"}));
}

// The team with the higher total decides, and the sound depends on that team's own parameter: 1
// plays 138 and 0 plays 139. At 3 to 10 the second team leads, so parameters {0, 1} give 138. A
// tie plays nothing.
TEST_F(ValueBindings, TheLeadSoundFollowsTheLeadingTeamsFirstParameter) {
  const struct {
    int64_t totals[2];
    float first[2];
    std::vector<std::string> calls;
  } cases[] = {
      {{10, 10}, {1.0f, 1.0f}, {}},
      {{11, 10}, {1.0f, 0.0f}, {"sound 138"}},
      {{11, 10}, {0.0f, 1.0f}, {"sound 139"}},
      {{3, 10}, {0.0f, 1.0f}, {"sound 138"}},
      {{3, 10}, {1.0f, 0.0f}, {"sound 139"}},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    game.values.totals[0] = c.totals[0];
    game.values.totals[1] = c.totals[1];
    game.values.first_params[0] = c.first[0];
    game.values.first_params[1] = c.first[1];
    EXPECT_EQ(run("game.lead_sound()"), "");
    EXPECT_EQ(game.calls, c.calls) << c.totals[0] << " " << c.totals[1];
  }
  // Totals are narrowed as well: 2^32 + 5 arrives as 5, while -1 keeps its value. The closing nil
  // shows that there is no third value.
  game.values.totals[0] = (int64_t(1) << 32) + 5;
  game.values.totals[1] = -1;
  EXPECT_EQ(values_of("game.team_totals()"), "5 -1 nil");
}

TEST_F(ValueBindings, ListenersAreAddedPerCallAndToldByName) {
  // The second key is the string '5', which Lua keeps distinct from the number 5. The later
  // notify_listeners(5) reaches it because the binding turns the number into a name.
  ASSERT_EQ(run("calls = 0 t = { on_ping = function(self) calls = calls + 1 end, ['5'] = function() five = true end } "
                "game.add_listener(t) game.add_listener(t)"),
            "");
  EXPECT_EQ(context.listeners.size(), 2u);  // a new reference each time
  EXPECT_EQ(run("game.notify_listeners('on_ping')"), "");
  // The same table was added twice, so it is told twice.
  EXPECT_EQ(eval("calls"), "2");
  EXPECT_EQ(run("game.notify_listeners(5)"), "");
  EXPECT_EQ(eval("five"), "true");
  // A name that is a table or missing is ignored without an error.
  EXPECT_EQ(run("game.notify_listeners({}) game.notify_listeners()"), "");
  EXPECT_EQ(run("game.add_listener(nil)"), "");
  // Adding nil raises nothing and still takes an entry, which brings the count from 2 to 3.
  EXPECT_EQ(context.listeners.size(), 3u);
}

}  // namespace
}  // namespace vantor
