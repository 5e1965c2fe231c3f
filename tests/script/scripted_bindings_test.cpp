// The scripted entities' bindings: tested positions and their errors, the
// play-over gate, the results and the lookups that find nothing.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

// Runs the scripted entity bindings from Lua and compares two things: what the script gets back,
// and the list of calls the recording game logged. The tests take accepted arguments first, then
// refused ones, then the gate that round_over closes. That flag lives in script_game_vars, outside
// the fixture, so teardown clears it or a closed gate would carry over into later tests.
class ScriptedBindings : public test::ScriptContextTest {
 protected:
  void TearDown() override {
    script_game_vars.round_over = 0;
    test::ScriptContextTest::TearDown();
  }
};

TEST_F(ScriptedBindings, EveryRowMakesItsCallAndAnswersItsResults) {
  const struct {
    const char* code;
    std::vector<std::string> calls;
    const char* results;  // the call's results joined by commas
  } cases[] = {
      {"return game.scripted_create(1, 2, 3, {})", {"scripted_entity_create {1,2,3,0} table"}, "1"},
      {"return game.scripted_create(1, 2, 3, {}), game.scripted_create(0, 0, 0, {})",
       {"scripted_entity_create {1,2,3,0} table", "scripted_entity_create {0,0,0,0} table"}, "1,2"},
      {"return game.scripted_create_at_anchor({})", {"scripted_entity_create {4,5,6,0} table"}, "1,4,5,6"},
      {"return game.scripted_position()", {}, "0,0,0"},
      {"return game.scripted_timer_to_view(3.9)", {"scripted_timer_to_view 3"}, ""},
      {"return game.scripted_timer_to_view('2')", {"scripted_timer_to_view 2"}, ""},
      {"return game.scripted_set_vector(1, '2', 3)", {"scripted_vector {1,2,3,0}"}, ""},
      {"return game.scripted_attach_to_view(-7)", {"scripted_attach_to_view -7"}, ""},
      {"return game.scripted_set_flag(5, 0)", {"scripted_flag 5 1"}, ""},
      {"return game.scripted_set_flag(5, false)", {"scripted_flag 5 0"}, ""},
      {"return game.scripted_set_flag(5)", {"scripted_flag 5 0"}, ""},
      {"return game.scripted_effect(5, 2.5)", {"scripted_effect 5 2.5"}, ""},
      {"return game.script_entity_create(1, 2, 3, {})", {"script_driven_create {1,2,3,0} table"}, ""},
      {"return game.spawn_circle_at(1, 2, 3)", {"kind28_spawn_at {1,2,3,0}"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Both resets keep a row independent of those before it. Created entities are numbered from
    // the serial, so from 0 the first create answers 1 and the second 2, and scripted_position
    // answers 0,0,0.
    game.calls.clear();
    game.serial = 0;
    // The inner function's results are gathered in a table and joined, so a binding without
    // results gives an empty string and scripted_create_at_anchor gives its four as 1,4,5,6.
    EXPECT_EQ(eval("table.concat({(function() " + std::string(c.code) + " end)()}, ',')"), c.results);
    EXPECT_EQ(game.calls, c.calls);
    EXPECT_EQ(lua_gettop(L()), 0);
  }
  // With a current entity the position is its own.
  game.serial = 1;
  EXPECT_EQ(eval("table.concat({game.scripted_position()}, ',')"), "1,2,3");
}

// Numeric strings count as numbers here, as '2' does in the test above, so the number rows are
// refused for 'x', a table or a missing argument.
TEST_F(ScriptedBindings, TestedArgumentsRaiseTheirErrorsBeforeAnythingIsMade) {
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"game.scripted_create(1, 2, 3, 4)", sk::kScriptedCreateError},
      {"game.scripted_create(1, 2, 3)", sk::kScriptedCreateError},
      {"game.scripted_create_at_anchor(3)", sk::kScriptedAnchorError},
      {"game.scripted_timer_to_view('x')", sk::kScriptedViewError},
      {"game.scripted_attach_to_view({})", sk::kScriptedViewError},
      {"game.scripted_set_vector(1, 2)", sk::kScriptedVectorError},
      {"game.scripted_set_vector('x', 2, 3)", sk::kScriptedVectorError},
      {"game.script_entity_create(1, 2, 3, 'table')", sk::kScriptDrivenCreateError},
      {"game.spawn_circle_at(1, 2)", sk::kCaptureCircleSpawnError},
  };
  for (const auto& c : cases) expect_refused(c.code, c.message);
}

TEST_F(ScriptedBindings, ThePlayOverGateLeavesTheGatedRowsWithoutResults) {
  script_game_vars.round_over = 1;
  const struct {
    const char* code;
    const char* count;
    size_t calls;
  } cases[] = {
      {"game.scripted_create(1, 2, 3, {})", "0", 0},
      {"game.scripted_create(1, 2, 3, 4)", "0", 0},  // the gate comes before the test
      {"game.script_entity_create(1, 2, 3, {})", "0", 0},
      {"game.spawn_circle_at(1, 2, 3)", "0", 0},
      {"game.scripted_create_at_anchor({})", "4", 1},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    // select('#') counts results, which tells a binding that returned nothing (0) from one that
    // returned nil (1). The anchor create is not gated and still gives four results and one call.
    EXPECT_EQ(eval("select('#', " + std::string(c.code) + ")"), c.count) << c.code;
    EXPECT_EQ(game.calls.size(), c.calls) << c.code;
  }
}

}  // namespace
}  // namespace vantor
