// The focus binding: three tested numbers make the one game call with the
// point; anything else raises the binding's error and calls nothing.
#include <string>
#include <vector>

#include "script_fixture.h"

namespace vantor {
namespace {

class ContextBindings : public test::ScriptContextTest {};

TEST_F(ContextBindings, TheFocusEventTakesThePointOfThreeNumbers) {
  const struct {
    const char* code;
    std::vector<std::string> calls;
    bool raises;
  } cases[] = {
      {"game.focus_event(1, -2.5, 30)", {"focus_event_start {1,-2.5,30,0}"}, false},
      {"game.focus_event('4', 5, 6)", {"focus_event_start {4,5,6,0}"}, false},
      {"game.focus_event(1, 2)", {}, true},
      {"game.focus_event(1, 'y', 3)", {}, true},
      {"game.focus_event()", {}, true},
  };
  for (const auto& c : cases) {
    game.calls.clear();
    const std::string error = run(c.code);
    EXPECT_EQ(error.find("focus_event: the point must be three numbers") != std::string::npos, c.raises)
        << c.code << ": " << error;
    EXPECT_EQ(game.calls, c.calls) << c.code;
  }
}

}  // namespace
}  // namespace vantor
