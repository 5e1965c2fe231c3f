// The zone and pad bindings: tested creation answering the id, the link,
// the ring around a zone with its kind gate, the absolute ratio, and the
// kind module's state.
#include <string>
#include <vector>

#include "script_fixture.h"

namespace vantor {
namespace {

// Runs Lua snippets through the script fixture and compares the strings the recording game gathers
// with the listed calls, so arguments, their order and the absence of a call are all pinned. A
// second check reads the ratio query back through eval, where the returned value matters and not
// the calls.
class EntityObjectBindings : public test::ScriptContextTest {};

TEST_F(EntityObjectBindings, EachBindingMakesItsOneCallOrRaisesItsError) {
  // The ring rows record the fourth argument, the count, before the third. The centre {1,2,3,0} is
  // not in the script, so it is looked up from zone 3. Kind 51 passes while 52, like the unknown
  // zone 9, is dropped without an error.
  const struct {
    const char* code;
    std::vector<std::string> calls;
    const char* error;  // "" when none
  } cases[] = {
      {"r = game.capture_zone_create(1, 2, 3, 60)", {"capture_zone_create {1,2,3,0} 60"}, ""},
      {"game.capture_zone_create(1, 2, 3)", {}, "x, y, z and the balance limit must be numbers"},
      {"game.capture_zone_create(1, 2, 3, 0)", {}, "the balance limit must be above 0"},
      {"r = game.teleporter_create(4, 5, 6)", {"teleporter_create {4,5,6,0}"}, ""},
      {"game.teleporter_create(4, 'y', 6)", {}, "x, y and z must be numbers"},
      {"game.teleporter_link(7, 7)", {"teleporter_link 7 7"}, ""},
      {"game.teleporter_link(7)", {}, "the two ids must be numbers"},
      {"game.capture_zone_ring(3, 51, 10, 4)", {"spawn_entity_ring 51 {1,2,3,0} 4 10"}, ""},
      {"game.capture_zone_ring(3, -1, 10, 4)", {"spawn_entity_ring -1 {1,2,3,0} 4 10"}, ""},
      {"game.capture_zone_ring(3, 52, 10, 4)", {}, ""},
      {"game.capture_zone_ring(9, 5, 10, 4)", {}, ""},
      {"game.capture_zone_ring(3, 5, 10, 1e9)", {}, "capture_zone_ring: the count is more than 10000"},
      {"game.kind_state_reset() game.kind_state_arm() game.kind_state_disarm()",
       {"kind_state_reset", "kind_state_arm", "kind_state_disarm"},
       ""},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    const std::string error = run(c.code);
    if (c.error[0] == '\0')
      EXPECT_EQ(error, "") << c.code;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
  // The global r outlives its run; the teleporter row assigned it last.
  EXPECT_EQ(eval("type(r)"), "number");
}

TEST_F(EntityObjectBindings, TheRatioIsPositiveAndZeroForAMissingZone) {
  EXPECT_EQ(eval("game.capture_zone_ratio(3)"), "0.25");
  // An unknown zone and a missing id both answer 0 instead of raising.
  EXPECT_EQ(eval("game.capture_zone_ratio(4)"), "0");
  EXPECT_EQ(eval("game.capture_zone_ratio()"), "0");
}

}  // namespace
}  // namespace vantor
