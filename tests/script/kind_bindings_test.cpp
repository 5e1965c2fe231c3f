// The bindings of the kinds' script objects through the library table: the
// one call each makes with its arguments, the formation's gate and
// conversions, the point count handed back, and the refused arguments.
#include <string>
#include <vector>

#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

// Drives the kinds' script bindings with Lua snippets and checks them from both ends: the strings
// the recording game gathers and the values or errors the script gets back. Tables cover accepted
// calls, lookups that may find nothing, the gate on round_over and refused arguments. The
// recorder's answers (object_found, object_position, serial) are set before a snippet runs, since
// the bindings consult them during the call. The gate is a global shared with the other tests, so
// teardown has to restore it.
class KindBindings : public test::ScriptContextTest {
 protected:
  void TearDown() override {
    // The gate test leaves this at 1; without the reset, gated creations in later tests would
    // record nothing.
    script_game_vars.round_over = 0;
    test::ScriptContextTest::TearDown();
  }
};

// The formation rows show the conversions: 7.9 is cut to 7, and 0/0, which is NaN, becomes
// -2147483648. Type 52 makes no call and raises no error. Points built from three numbers carry w
// 0.
TEST_F(KindBindings, EveryBindingMakesItsOneCallWithItsArguments) {
  const struct {
    const char* code;
    std::vector<std::string> calls;
  } cases[] = {
      {"game.zone_create(1, 2, 3)", {"zone_create {1,2,3,0}"}},
      {"game.zone_create_placed()", {"zone_create_placed"}},
      {"game.marker_spawn(50, 4, 5, 6)", {"marker_spawn 50 {4,5,6,0}"}},
      {"game.pickup_spawn()", {"pickup_spawn"}},
      {"game.drifters_reset() game.drifters_mark() game.drifters_unmark()",
       {"drifter_group_reset", "drifter_marking 1", "drifter_marking 0"}},
      {"game.formation_load('wedge')", {"formation_image_load wedge"}},
      {"game.formation_spawn(4, 'cross', 1, 2, 3, 5, 6, 7.9)", {"formation_spawn_type68 {1,2,3,0} cross 7 5 6"}},
      {"game.formation_spawn(4, 'cross', 1, 2, 3, 5, 6, 0/0)",
       {"formation_spawn_type68 {1,2,3,0} cross -2147483648 5 6"}},
      {"game.formation_spawn(52, 'cross', 1, 2, 3, 5, 6, 1)", {}},
      {"game.formation_spawn_drifters('wedge', 1, 2, 3, 4, 8, 9, 10)", {"formation_spawn_type80 {1,2,3,0} wedge 4"}},
      {"game.ring_spawner_create(1, 4, 2.5)", {"ring_spawner_create_placed 1 4 2.5"}},
      {"game.capture_circle_create()", {"capture_circle_create"}},
      {"game.splitter_create(3)", {"splitter_create_placed 3"}},
      {"game.splitter_create()", {"splitter_create_placed 0"}},
      {"game.splitter_create_at(4, 1, 2, 3)", {"splitter_create {1,2,3,0} 4"}},
  };
  for (const auto& c : cases) expect_calls(c.code, c.calls);
  // The binding hands back the game's own count, here the recorder's 7.
  EXPECT_EQ(eval("game.formation_points('wedge')"), "7");
}

// The position lookup comes first and decides the rest: when it fails, the lookup is the only call
// and the script still sees no error. When it succeeds, the position goes on as found, so its w
// stays 1, unlike the w 0 of points given as numbers.
TEST_F(KindBindings, ARingSpawnerAtAScriptedObjectIsMadeOnlyWhereTheObjectIs) {
  const struct {
    bool found;
    std::vector<std::string> calls;
  } cases[] = {
      {true, {"scripted_entity_position 7", "ring_spawner_create {1,2,3,1} 5 6 1.5"}},
      {false, {"scripted_entity_position 7"}},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    game.object_found = c.found;
    game.object_position = Vec4{1, 2, 3, 1};
    EXPECT_EQ(run("game.ring_spawner_create_at_object(7, 5, 6, 1.5)"), "");
    EXPECT_EQ(game.calls, c.calls) << c.found;
  }
}

TEST_F(KindBindings, TheSpawnerRowsAnswerTheSerialAndSetOnlyAKnownSpawner) {
  const struct {
    const char* code;
    bool found;
    std::vector<std::string> calls;
    // The returned values joined by commas; "" stands for a call that returns nothing.
    const char* results;
  } cases[] = {
      // Three numbers: the pull is 0.
      {"return game.spawner_create(5, 0, 2)", false, {"spawner_create_placed 5 0 2 0"}, "1"},
      {"return game.spawner_create(5, 1, 2.5, 9)", false, {"spawner_create_placed 5 1 2.5 9"}, "1"},
      {"return game.spawner_create_at(5, 1, 2, 3, 4, 0.5, 6)", false, {"spawner_create 5 {1,2,3,0} 4 0.5 6"}, "1"},
      {"return game.spawner_set_pull(7, 1.5)", true, {"spawner_known 7", "spawner_pull 7 1.5"}, ""},
      {"return game.spawner_set_interval(7, 3)", true, {"spawner_known 7", "spawner_interval 7 3"}, ""},
      {"return game.spawner_set_kind(7, 12.9)", true, {"spawner_known 7", "spawner_kind 7 12"}, ""},
      // An unknown serial: nothing is set and no error comes, whatever argument 2 is.
      {"return game.spawner_set_kind(8, {})", false, {"spawner_known 8"}, ""},
      {"return game.spawner_set_pull(8)", false, {"spawner_known 8"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    game.calls.clear();
    // Restarting the serial lets each creation row expect 1, however many creations ran before it.
    game.serial = 0;
    game.object_found = c.found;
    // The snippet has its own return, so it is wrapped in a function whose results are gathered in
    // a table and joined into one string. A setter returning nothing gives an empty table and so
    // "".
    EXPECT_EQ(eval("table.concat({(function() " + std::string(c.code) + " end)()}, ',')"), c.results);
    EXPECT_EQ(game.calls, c.calls);
  }
}

TEST_F(KindBindings, ThePlayOverGateStopsTheGatedCreationsAndNotTheOthers) {
  // Set once for the whole table; the last two rows show creations that ignore it and still make
  // their call.
  script_game_vars.round_over = 1;
  const struct {
    const char* code;
    size_t calls;
  } cases[] = {
      {"game.zone_create(1, 2, 3)", 0},
      {"game.zone_create(1, 2)", 0},  // the gate comes before the test
      {"game.spawner_create(5, 1, 2)", 0},
      {"game.spawner_create_at(5, 1, 2, 3)", 0},
      {"game.ring_spawner_create(1, 4, 2.5)", 0},
      {"game.ring_spawner_create_at_object(7, 5, 6, 1.5)", 0},
      {"game.splitter_create(3)", 0},
      {"game.splitter_create_at(4, 1, 2, 3)", 0},
      {"game.zone_create_placed()", 1},
      {"game.capture_circle_create()", 1},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    // select('#', ...) counts results, so "0" means the binding returned nothing at all, not even
    // nil. A gated creation therefore gives the script no serial to keep, and it raises no error
    // either.
    EXPECT_EQ(eval("select('#', " + std::string(c.code) + ")"), "0") << c.code;
    EXPECT_EQ(game.calls.size(), c.calls) << c.code;
  }
}

TEST_F(KindBindings, AWrongArgumentRaisesTheBindingsErrorAndTouchesNothing) {
  // Each message starts with the binding's own name, so an error raised by another binding would
  // not match. The last two rows pass numbers throughout and are refused for size alone: 1e9 is
  // above the limit of 10000.
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"game.zone_create(1, 2)", "zone_create: "},
      {"game.marker_spawn('x', 1, 2, 3)", "marker_spawn: "},
      {"game.formation_load(3)", "formation_load: "},
      {"game.formation_points()", "formation_points: "},
      {"game.formation_spawn(4, 5)", "formation_spawn: "},
      {"game.formation_spawn_drifters({})", "formation_spawn_drifters: "},
      {"game.ring_spawner_create(1, 'x', 2)", "ring_spawner_create: "},
      {"game.ring_spawner_create_at_object(1, 2, 3)", "ring_spawner_create_at_object: "},
      {"game.spawner_create(5, 1)", "spawner_create: "},
      {"game.spawner_create_at(5, 1, 'y', 3)", "spawner_create_at: "},
      // Each period makes a ring of the count.
      {"game.ring_spawner_create(1, 1e9, 2)", "ring_spawner_create: the count is more than 10000"},
      {"game.ring_spawner_create_at_object(7, 5, 1e9, 1.5)", "ring_spawner_create_at_object: the count is more than"},
  };
  for (const auto& c : cases) expect_refused(c.code, c.message);
}

}  // namespace
}  // namespace vantor
