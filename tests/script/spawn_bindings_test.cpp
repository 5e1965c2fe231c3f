// The spawn bindings through the library table: tested positions, the
// conversions, gates and read orders, and the one call each makes of the
// recording game.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script/host/script_libraries.h"
#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;
using test::RecordingGame;

// Calls the spawn bindings as a script would and compares the log of the recording game with the
// expected text. One table holds the calls that run without error, including those a limit turns
// into no call at all, and a second holds the refusals. The remaining tests cover object lookups,
// a failure inside the game and how the library table is built. Since the log grows with each
// call, tests that walk a table empty it before every row.
std::string n(double v) { return RecordingGame::n(v); }
// Lets a row state the angle as the script passes it, such as 90, while the expected call holds
// that number times kAngleFactor.
std::string angle(float degrees) { return n(degrees * sk::kAngleFactor); }

// An empty list is an expectation of its own: the script line must finish without error and the
// game must not be asked for anything, as with kind 52 or corner 4.
struct Case {
  const char* code;
  std::vector<std::string> calls;  // what the game is asked, in order
};

class SpawnBindings : public test::ScriptContextTest {};

// The order of the arguments is not the same on both sides. In spawn_ring_at_origin(9, 15, 6) the
// count is the last argument, 6, and the game receives it before the 15. spawn_cluster swaps its 4
// and 5 in the same way, while spawn_scatter keeps them in place. The first argument of
// spawn_cluster does not show in the logged call: 3 and -1 both let it through, and 60 stops it.
TEST_F(SpawnBindings, EveryBindingMakesItsOneCallWithItsArgumentsInOrder) {
  // Missing untested numbers read as 0, so spawn_at(12, 1, 2) gets a third coordinate of 0 and
  // spawn_line(1) runs with zero points and a zero count. Corner numbers are cut off at 4 but not
  // below zero, so -1 reaches the game unchanged.
  const Case cases[] = {
      {"game.spawn_placed(4)", {"spawn_clear_standard 4"}},
      {"game.spawn_placed_alt(4)", {"spawn_clear_countdown 4"}},
      {"game.spawn_at(12, 1, 2)", {"create_entity 12 {1,2,0,0} 0"}},
      {"game.spawn_at(3, 1.5, -2, 9)", {"create_entity 3 {1.5,-2,9,0} 0"}},
      {"game.spawn_at_corners(6)", {"spawn_at_all_anchors 6"}},
      {"game.spawn_at_corner(6, 3)", {"spawn_at_anchor 6 3"}},
      {"game.spawn_at_corner(6, -1)", {"spawn_at_anchor 6 -1"}},
      {"game.spawn_at_corner(6, 4)", {}},
      {"game.spawn_ring_around_target(2, 5, 12.5)", {"spawn_ring_around_target 2 5 12.5"}},
      {"game.spawn_edge_row(2, 3)", {"spawn_entity_edge_line 2 3"}},
      {"game.spawn_line(1, 0, 0, 0, 10, 20, 30, 5)", {"spawn_entity_line 1 {0,0,0,0} {10,20,30,0} 5"}},
      {"game.spawn_line(1)", {"spawn_entity_line 1 {0,0,0,0} {0,0,0,0} 0"}},
      {"game.spawn_line_facing(1, 0, 0, 0, 1, 1, 1, 2, 90)",
       {"spawn_entity_line_with_heading 1 {0,0,0,0} {1,1,1,0} 2 " + angle(90)}},
      {"game.spawn_ring_centre(2, true, 6)", {"spawn_ring_on_axis 2 1 6"}},
      {"game.spawn_ring_centre(2, false)", {"spawn_ring_on_axis 2 0 0"}},
      {"game.spawn_ring_upright(2, true, 6)", {"spawn_ring_upright 2 1 6"}},
      {"game.spawn_ring_origin(2, 8)", {"spawn_ring_flat 2 8"}},
      {"game.spawn_ring_inclined(2, 45, 8)", {"spawn_ring_tilted 2 " + angle(45) + " 8"}},
      {"game.spawn_ring_rotated(2, 30, 8)", {"spawn_ring_on_sphere 2 " + angle(30) + " 8"}},
      {"game.spawn_ring_at_depth(2, 8, -5)", {"spawn_ring_at_depth 2 8 -5"}},
      {"game.spawn_ring_at_depth_turned(2, 8, -5, 180)", {"spawn_ring_at_depth_facing 2 8 -5 " + angle(180)}},
      {"game.spawn_edge_row_facing(2, 1, true)", {"spawn_edge_line 2 1 1"}},
      {"game.spawn_scatter(2, 1, 2, 3, 4, 5)", {"spawn_scatter 2 {1,2,3,0} 4 5"}},
      {"game.spawn_cluster(3, 1, 2, 3, 4, 5, 0, 1, 0)", {"spawn_type_54_cluster {1,2,3,0} {0,1,0,0} 5 4"}},
      {"game.spawn_cluster(-1, 1, 2, 3, 4, 5)", {"spawn_type_54_cluster {1,2,3,0} {0,0,0,0} 5 4"}},
      {"game.spawn_cluster(60, 1, 2, 3, 4, 5)", {}},
      {"game.spawn_ring_at_origin(9, 15, 6)", {"spawn_entity_ring 9 {0,0,0,0} 6 15"}},
      {"game.spawn_ring_at(9, 1, 2, 3, 15, 6)", {"spawn_entity_ring 9 {1,2,3,0} 6 15"}},
      // Objects: the kind gate comes before the lookup, which finds nothing here.
      {"game.spawn_scatter_at_object(77, 2, 4, 5)", {"scripted_entity_position 77"}},
      {"game.spawn_scatter_at_object(77, 60, 4, 5)", {}},
      {"game.spawn_ring_at_object(77, 2, 4, 5)", {"scripted_entity_position 77"}},
      {"game.spawn_ring_at_object(77, 52)", {}},
      // Kind gate: 52 and above do nothing, negative kinds pass to the game.
      {"game.spawn_at(52, 1, 2, 3)", {}},
      {"game.spawn_at(51, 1, 2, 3)", {"create_entity 51 {1,2,3,0} 0"}},
      {"game.spawn_at(-1, 1, 2, 3)", {"create_entity -1 {1,2,3,0} 0"}},
      {"game.spawn_ring_origin(200, 8)", {}},
      // The integer rule: toward zero, saturating, NaN the lowest value.
      {"game.spawn_ring_origin(2, 3.7)", {"spawn_ring_flat 2 3"}},
      {"game.spawn_ring_origin(2, -3.7)", {"spawn_ring_flat 2 -3"}},
      {"game.spawn_edge_row(2, 2147483647.9)", {"spawn_entity_edge_line 2 2147483647"}},
      {"game.spawn_edge_row(2, 1e300)", {"spawn_entity_edge_line 2 2147483647"}},
      {"game.spawn_ring_origin(2, 10000)", {"spawn_ring_flat 2 10000"}},
      {"game.spawn_ring_origin(2, -2147483648.9)", {"spawn_ring_flat 2 -2147483648"}},
      {"game.spawn_ring_origin(2, -1e300)", {"spawn_ring_flat 2 -2147483648"}},
      {"game.spawn_ring_origin(2, 0/0)", {"spawn_ring_flat 2 -2147483648"}},
      {"game.spawn_at_corner(2, 0/0)", {"spawn_at_anchor 2 -2147483648"}},
      // Numeric strings pass a number test and convert; untested junk reads 0.
      {"game.spawn_ring_origin('1', '2')", {"spawn_ring_flat 1 2"}},
      {"game.spawn_ring_at(9, 'x', {}, true, 15, 6)", {"spawn_entity_ring 9 {0,0,0,0} 6 15"}},
  };
  for (const Case& c : cases) {
    game.calls.clear();
    // An empty string from run means that no error was raised. This matters for rows with no
    // calls, since a gated kind must be skipped silently and not refused.
    EXPECT_EQ(run(c.code), "") << c.code;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
}

// The count limit includes 10000 itself: the table above passes that number and this one refuses
// 10001. A count of 1e300 saturates to 2147483647 and fails the same test. The side arguments must
// be real booleans, so 0 is refused even though Lua treats it as true. Where a message stops after
// the binding's name, only that part is pinned.
TEST_F(SpawnBindings, AWrongTestedArgumentRaisesTheBindingsErrorAndTouchesNothing) {
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"game.spawn_at('k', 1, 2, 3)", "spawn_at: the kind must be a number"},
      {"game.spawn_at()", "spawn_at: the kind must be a number"},
      {"game.spawn_placed(nil)", "spawn_placed: the kind must be a number"},
      {"game.spawn_at_corner(1, 'x')", "spawn_at_corner: the kind and the corner must be numbers"},
      {"game.spawn_at_corner('x', 1)", "spawn_at_corner: the kind and the corner must be numbers"},
      {"game.spawn_ring_around_target(1, 2)", "spawn_ring_around_target: "},
      {"game.spawn_ring_centre(1, 0, 3)", "spawn_ring_centre: the kind must be a number and the side a boolean"},
      {"game.spawn_ring_centre(1, nil, 3)", "spawn_ring_centre: "},
      {"game.spawn_ring_upright(1, 1)", "spawn_ring_upright: "},
      {"game.spawn_edge_row_facing(1, 2, 0)", "spawn_edge_row_facing: "},
      {"game.spawn_scatter(1, 2, 3, 4, 5)", "spawn_scatter: "},
      {"game.spawn_cluster(1, 2, 3, 4, 5, 'many')", "spawn_cluster: "},
      {"game.spawn_scatter_at_object(1, 2, 3)", "spawn_scatter_at_object: "},
      // The first tested argument decides, even with later ones right.
      {"game.spawn_ring_origin({}, 8)", "spawn_ring_origin: "},
      // A count past the limit asks for more entities than memory holds.
      {"game.spawn_ring_origin(2, 10001)", "spawn_ring_origin: the count is more than 10000"},
      {"game.spawn_ring_origin(2, 1e300)", "spawn_ring_origin: the count is more than 10000"},
      {"game.spawn_ring_around_target(2, 2147483647, 1)", "spawn_ring_around_target: the count is more than"},
      {"game.spawn_line(1, 0, 0, 0, 1, 1, 1, 1e9)", "spawn_line: the count is more than"},
      {"game.spawn_line_facing(1, 0, 0, 0, 1, 1, 1, 1e9)", "spawn_line_facing: the count is more than"},
      {"game.spawn_ring_centre(2, true, 1e9)", "spawn_ring_centre: the count is more than"},
      {"game.spawn_ring_upright(2, true, 1e9)", "spawn_ring_upright: the count is more than"},
      {"game.spawn_ring_inclined(2, 45, 1e9)", "spawn_ring_inclined: the count is more than"},
      {"game.spawn_ring_rotated(2, 30, 1e9)", "spawn_ring_rotated: the count is more than"},
      {"game.spawn_ring_at_depth(2, 1e9, -5)", "spawn_ring_at_depth: the count is more than"},
      {"game.spawn_ring_at_depth_turned(2, 1e9, -5, 1)", "spawn_ring_at_depth_turned: the count is more than"},
      {"game.spawn_scatter(2, 1, 2, 3, 4, 1e9)", "spawn_scatter: the count is more than"},
      {"game.spawn_cluster(3, 1, 2, 3, 4, 1e9)", "spawn_cluster: the count is more than"},
      {"game.spawn_scatter_at_object(77, 2, 4, 1e9)", "spawn_scatter_at_object: the count is more than"},
      {"game.spawn_ring_at_object(77, 2, 4, 1e9)", "spawn_ring_at_object: the count is more than"},
      {"game.spawn_ring_at_origin(9, 15, 1e9)", "spawn_ring_at_origin: the count is more than"},
      {"game.spawn_ring_at(9, 1, 2, 3, 15, 1e9)", "spawn_ring_at: the count is more than"},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    const std::string error = run(c.code);
    // The message carries the script position of the call.
    EXPECT_NE(error.find("[string \""), std::string::npos) << c.code << ": " << error;
    // A search is used instead of equality because the script position stands in front of the
    // message, and because many rows hold only its beginning.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.code << ": " << error;
    // For the two object bindings this also fixes an order: the count is tested before the
    // position is looked up, otherwise scripted_entity_position 77 would be in the log.
    EXPECT_TRUE(game.calls.empty()) << c.code;
  }
}

TEST_F(SpawnBindings, ObjectsFoundAreSpawnedAroundAndTheFarCornerComesBackAsThreeNumbers) {
  // Without this flag the same bindings stop after the lookup, as the rows for object 77 show in
  // the first test. With it set, the spawn call follows the lookup.
  game.object_found = true;
  // The last component is 1 here, unlike the 0 in vectors built from script arguments, so the
  // expected {5,6,7,1} shows that the object's position is passed on whole.
  game.object_position = Vec4{5, 6, 7, 1};
  EXPECT_EQ(run("game.spawn_scatter_at_object(3, 2, 4, 5) game.spawn_ring_at_object(3, 2, 10, 6)"), "");
  // The first argument, 3, names the object and the second, 2, is the kind. The ring's count 6
  // again comes before the 10 in the game call.
  EXPECT_EQ(game.calls, (std::vector<std::string>{"scripted_entity_position 3", "spawn_scatter 2 {5,6,7,1} 4 5",
                                                  "scripted_entity_position 3", "spawn_entity_ring 2 {5,6,7,1} 6 10"}));
  // The count is checked apart from the joined text, so a corner handed back as one table would
  // fail here.
  EXPECT_EQ(eval("select('#', game.far_corner())"), "3");
  EXPECT_EQ(eval("table.concat({game.far_corner()}, ',')"), "7,8,0");
}

TEST_F(SpawnBindings, AFailureInsideTheGameBecomesTheScriptsError) {
  // While this is set, the spawn fails inside the recording game. The binding has to turn that
  // into a Lua error, which run hands back as text containing kGameCallFailed.
  game.throw_on_spawn = true;
  const std::string error = run("game.spawn_at(1, 2, 3, 4)");
  EXPECT_NE(error.find(sk::kGameCallFailed), std::string::npos) << error;
  game.throw_on_spawn = false;
  EXPECT_EQ(run("game.spawn_at(1, 2, 3, 4)"), "");  // the state goes on
}

// The bindings must not leak into the global table: a bare spawn_at is an undefined name and reads
// as nil. The camera functions sit in a table of their own.
TEST_F(SpawnBindings, BindingsAreFieldsOfTheLibraryTableOnly) {
  EXPECT_EQ(eval("type(game.spawn_at)"), "function");
  EXPECT_EQ(eval("spawn_at"), "nil");
  EXPECT_EQ(eval("far_corner"), "nil");
  EXPECT_EQ(eval("type(camera.move_eye)"), "function");
}

// Uses a bare state and not the fixture, because there the library is already registered, and this
// test needs a table that exists under the library's name beforehand.
TEST(GameLibrary, RegisteringIntoAnExistingTableAddsTheBindings) {
  lua_State* L = luaL_newstate();
  lua_newtable(L);
  lua_pushnumber(L, 5);
  lua_setfield(L, -2, "kept");
  // Setting the global pops the table, so the stack is empty before open_game_library runs. The
  // check for 0 afterwards therefore shows that registering leaves nothing behind.
  lua_setglobal(L, sk::kGameLibrary);
  ScriptHost host{L, 1, nullptr, 0, {}};
  open_game_library(&host);
  EXPECT_EQ(lua_gettop(L), 0);
  lua_getglobal(L, sk::kGameLibrary);
  lua_getfield(L, -1, "kept");
  EXPECT_EQ(lua_tonumber(L, -1), 5);
  // The table is now at -2, because the value of "kept" was pushed on top of it.
  lua_getfield(L, -2, "spawn_at");
  EXPECT_TRUE(lua_iscfunction(L, -1));
  // The test created this state itself, so it also closes it.
  lua_close(L);
}

}  // namespace
}  // namespace vantor
