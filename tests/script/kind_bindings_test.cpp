// The bindings of the kinds' script objects through the library table: the
// one call each makes with its arguments, the formation's gate and
// conversions, the point count handed back, and the refused arguments.
#include <string>
#include <vector>

#include "script_fixture.h"

namespace vantor {
namespace {

class KindBindings : public test::ScriptContextTest {};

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
  };
  for (const auto& c : cases) {
    game.calls.clear();
    EXPECT_EQ(run(c.code), "") << c.code;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
  EXPECT_EQ(eval("game.formation_points('wedge')"), "7");
}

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

TEST_F(KindBindings, AWrongArgumentRaisesTheBindingsErrorAndTouchesNothing) {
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
  };
  for (const auto& c : cases) {
    game.calls.clear();
    const std::string error = run(c.code);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.code << ": " << error;
    EXPECT_TRUE(game.calls.empty()) << c.code;
  }
}

}  // namespace
}  // namespace vantor
