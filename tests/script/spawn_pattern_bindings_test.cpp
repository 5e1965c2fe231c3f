// The spawn pattern and message element bindings: arguments read without
// tests (a missing name is null, numbers narrowed and truncated), the kind
// limit, the sound of the kind spawn, and the message bindings' argument
// tests and flags.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script_fixture.h"

namespace vantor {
namespace {

// Feeds one line of Lua per row to the bindings and leaves the comparison to two helpers:
// expect_calls for what the game is asked, and expect_refused for the error of a wrong argument. A
// pattern_spawn_kind row with a kind under the limit logs two calls, the spawn and then its sound,
// while the other rows log one or none.
class PatternBindings : public test::ScriptContextTest {};

using Calls = std::vector<std::string>;

// Because missing numbers read as 0, pattern_spawn() still makes its call, with 1 as the last
// component of the second vector. The final number of pattern_spawn_kind is cut toward zero, so
// 3.9 gives 3 and -3.9 gives -3.
TEST_F(PatternBindings, EachBindingHandsItsArgumentsOnAsTheyCome) {
  const struct {
    const char* code;
    Calls calls;
  } cases[] = {
      {"game.pattern_load('vee')", {"pattern_load vee"}},
      {"game.pattern_load()", {"pattern_load (null)"}},
      {"game.pattern_load(12)", {"pattern_load 12"}},
      {"game.pattern_spawn_kind(51, 'vee', 1, 2, 3, 4, 5, 3.9)",
       {"pattern_spawn_kind 51 {1,2,3,0} vee 4 5 3", "sound 165"}},
      {"game.pattern_spawn_kind(3, nil, 1, 2, 3, 4, 5, -3.9)",
       {"pattern_spawn_kind 3 {1,2,3,0} (null) 4 5 -3", "sound 165"}},
      {"game.pattern_spawn_kind(52, 'vee', 1, 2, 3, 4, 5, 6)", {}},
      {"game.pattern_spawn_kind(1e12, 'vee')", {}},
      {"game.pattern_spawn('vee', 1, 2, 3, 0.5, 7, 8, 9)", {"pattern_spawn {1,2,3,0} vee 0.5 {7,8,9,1}"}},
      {"game.pattern_spawn()", {"pattern_spawn {0,0,0,0} (null) 0 {0,0,0,1}"}},
      {"game.show_message('HELLO', 3)", {"message HELLO 3 1 1"}},
      {"game.show_message(12, 3)", {"message 12 3 1 1"}},
      {"game.show_message_plain('HELLO', 2.5)", {"message HELLO 2.5 0 0"}},
      {"game.show_message_counted('HELLO', 4)", {"message_counted HELLO 4 0"}},
      {"game.update_message_elements()", {"elements_hidden"}},
  };
  for (const auto& c : cases) expect_calls(c.code, c.calls);
  game.pattern_records = 5;
  EXPECT_EQ(eval("game.pattern_count('vee')"), "5");
}

// A number is accepted as message text, as 12 is above, so the wrong texts here are a table and
// nil.
TEST_F(PatternBindings, TheMessageBindingsRaiseTheirErrorOnAWrongArgument) {
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"game.show_message({}, 3)", script_constants::kShowMessage},
      {"game.show_message('A')", script_constants::kShowMessage},
      {"game.show_message_plain(nil, 1)", script_constants::kShowMessagePlain},
      {"game.show_message_counted('A', 'x')", script_constants::kShowMessageCounted},
  };
  for (const auto& c : cases) expect_refused(c.code, c.message);
}

}  // namespace
}  // namespace vantor
