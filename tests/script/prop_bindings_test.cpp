// The prop and view object bindings through the library table: each one's
// argument gates, its defaults and conversions, the one game call it makes
// and the id it hands back.
#include <string>
#include <vector>

#include "script_fixture.h"

namespace vantor {
namespace {

class PropBindings : public test::ScriptContextTest {};

TEST_F(PropBindings, EveryBindingMakesItsOneCallWithItsDefaultsAndConversions) {
  const struct {
    const char* code;
    std::vector<std::string> calls;
  } cases[] = {
      {"game.prop_create('box')", {"prop_create box 1 0 0 0 0 1 1 1 0"}},
      {"game.prop_create('box', 2.5, 1, 2, 3, true, 4, 5, 6, 8)", {"prop_create box 2.5 1 2 3 1 4 5 6 8"}},
      // A variant that is no boolean is false: the sizes are not read.
      {"game.prop_create('box', 2.5, 1, 2, 3, 1, 4, 5, 6, 8)", {"prop_create box 2.5 1 2 3 0 1 1 1 0"}},
      // A number names a template by its text; a numeric string is a number;
      // a word that is no number takes its default; huge words saturate.
      {"game.prop_create(7, '2.5', 'x', 1e12, -1e12)", {"prop_create 7 2.5 0 2147483647 -2147483648 0 1 1 1 0"}},
      {"game.prop_position(3, 1, 2, 3)", {"prop_set_vector 3 0 {1,2,3,1}"}},
      {"game.prop_attach_position(3, 1, 2, 3)", {"prop_set_vector 3 1 {1,2,3,1}"}},
      {"game.prop_scale(3, 1, 2, 3)", {"prop_set_vector 3 2 {1,2,3,1}"}},
      {"game.prop_rotation(3.9, 180, 0, 0)", {"prop_set_vector 3 3 {3.14159,0,0,0}"}},
      {"game.prop_attach_rotation(3, 0, 0, 180)", {"prop_set_vector 3 4 {0,0,3.14159,0}"}},
      {"game.prop_face(3, 9)", {"prop_face_entity 3 9"}},
      {"game.prop_attach(3, 9)", {"prop_attach 3 9"}},
      {"game.prop_show(3) game.prop_blink(3) game.prop_hide(3)",
       {"prop_set_mode 3 0", "prop_set_mode 3 1", "prop_set_mode 3 2"}},
      {"game.prop_light(3, true)", {"prop_set_lit 3 1 0"}},
      {"game.prop_light(3, false, 2)", {"prop_set_lit 3 0 2"}},
      {"game.prop_delete(3)", {"prop_delete 3"}},
      {"game.view_create('v')", {"view_object_create v 1 0 0 0 0 1 1 1 0"}},
      {"game.view_create('v', 2, 1, 2, 3, true, 4, 5, 6, 7)", {"view_object_create v 2 1 2 3 1 4 5 6 7"}},
      {"game.view_create('v', 2, 1, 2, 3, 1, 4, 5, 6, 7)", {"view_object_create v 2 1 2 3 0 1 1 1 0"}},
      // The three words keep the low 32 bits of a 64-bit truncation.
      {"game.view_create('v', 1, 3e9, -1.5, 2^40 + 7)", {"view_object_create v 1 -1294967296 -1 7 0 1 1 1 0"}},
      {"game.view_point_1(4, 1, 2, 3)", {"view_object_set_vector 4 0 {1,2,3,1}"}},
      {"game.view_point_2(4, 1, 2, 3)", {"view_object_set_vector 4 1 {1,2,3,1}"}},
      {"game.view_point_3(4, 1, 2, 3)", {"view_object_set_vector 4 2 {1,2,3,1}"}},
      {"game.view_angles_1(4, 180, 0, 0)", {"view_object_set_vector 4 3 {3.14159,0,0,0}"}},
      {"game.view_angles_2(4, 0, 180, 0)", {"view_object_set_vector 4 4 {0,3.14159,0,0}"}},
      {"game.view_state_0(4) game.view_state_1(4) game.view_state_2(4)",
       {"view_object_set_state 4 0", "view_object_set_state 4 1", "view_object_set_state 4 2"}},
      {"game.view_show(4, true)", {"view_object_show 4 1 0"}},
      {"game.view_show(4, false, 2)", {"view_object_show 4 0 2"}},
  };
  for (const auto& c : cases) expect_calls(c.code, c.calls);
}

TEST_F(PropBindings, TheCreationsHandBackTheGamesAnswer) {
  game.created_id = -1;
  EXPECT_EQ(eval("game.prop_create('missing')"), "-1");
  EXPECT_EQ(eval("game.view_create('missing')"), "-1");
  game.created_id = 12;
  EXPECT_EQ(eval("game.prop_create('box')"), "12");
  EXPECT_EQ(eval("game.view_create('v')"), "12");
}

TEST_F(PropBindings, AWrongArgumentRaisesTheBindingsErrorAndTouchesNothing) {
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"game.prop_create({})", "prop_create: "},
      {"game.prop_create()", "prop_create: "},
      {"game.prop_position(1, 2, 3)", "prop_position: "},
      {"game.prop_attach_position('a', 1, 2, 3)", "prop_attach_position: "},
      {"game.prop_scale(1, 2, {}, 3)", "prop_scale: "},
      {"game.prop_rotation(1, 2, 3)", "prop_rotation: "},
      {"game.prop_attach_rotation(1)", "prop_attach_rotation: "},
      {"game.prop_face(1)", "prop_face: "},
      {"game.prop_attach({}, 1)", "prop_attach: "},
      {"game.prop_blink()", "prop_show, prop_blink and prop_hide: "},
      {"game.prop_light('x', true)", "prop_light: "},
      {"game.prop_delete()", "prop_delete: "},
      {"game.view_create(nil)", "view_create: "},
      {"game.view_point_1(1, 2, 3)", "view_point_1: "},
      {"game.view_point_2(1, 2, 'x')", "view_point_2: "},
      {"game.view_point_3()", "view_point_3: "},
      {"game.view_angles_1(1)", "view_angles_1: "},
      {"game.view_angles_2(1, 2)", "view_angles_2: "},
      {"game.view_state_1('x')", "view_state: "},
      // The switch is tested by its type: a number is refused.
      {"game.view_show(1, 1)", "view_show: "},
      {"game.view_show('x', true)", "view_show: "},
  };
  for (const auto& c : cases) expect_refused(c.code, c.message);
}

}  // namespace
}  // namespace vantor
