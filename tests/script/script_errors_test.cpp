// What the log says of a play's script that fails: each load and run error
// once, with the script's name, the line and the message (also when the
// message names no place, and for the play's main function on its thread),
// and a line when the play starts without its script.
#include <string>
#include <vector>

#include "script_file_fixture.h"
#include "support/log_capture.h"
#include "script_fixture.h"

namespace vantor {
namespace {

// The warnings and errors logged since the last call.
std::vector<std::string> warnings(LogCapture& log) {
  std::vector<std::string> out;
  const std::string text = log.take();
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.find("] [warning] ") != std::string::npos || line.find("] [error] ") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

class ScriptErrorsTest : public test::ScriptContextTest {
 protected:
  LogCapture log;
  test::ScriptFilesRoot root;
};

TEST_F(ScriptErrorsTest, EachFailureIsLoggedOnceWithTheScriptTheLineAndTheMessage) {
  const struct {
    const char* item;  // the play's item; its script is scripts\<stem>.lua
    const char* text;  // null: no file
    std::vector<std::string> parts;
  } cases[] = {
      {"syntax.lvl", "function play_main(\n  wait(1)\nend\n",
       {"scripts\\syntax.lua line 2", "load error", "')' expected"}},
      {"raises.lvl", "local a = 1\nerror('stopped at load')\n",
       {"scripts\\raises.lua line 2", "run error", "stopped at load"}},
      // The binding's own message names no place: the chunk's line does.
      {"binding.lvl", "\n\ngame.spawn_at({}, 1, 2, 3)\n",
       {"scripts\\binding.lua line 3", "run error", "must be a number"}},
      {"main.lvl", "function play_main()\n  wait(0)\n  error('stopped in main')\nend\n",
       {"scripts\\main.lua line 3", "run error", "stopped in main", "thread play_main"}},
      {"object.lvl", "function play_main()\n  error({})\nend\n",
       {"scripts\\object.lua line 2", "run error", "table value", "thread play_main"}},
      {"missing.lvl", nullptr, {"scripts\\missing.lua", "the play starts without its script"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    script_context_close_host(&context);
    script_context_destroy(&context);
    script_context_init(&context);
    script_context_create(&context);
    const std::string item = c.item;
    if (c.text != nullptr) root.write("scripts\\" + item.substr(0, item.find('.')) + ".lua", c.text);
    (void)log.take();
    script_context_run_file(&context, c.item);
    // The main function runs twice over: the same failure is told once.
    for (int i = 0; i < 2; ++i) {
      script_context_start_entry(&context);
      for (int step = 0; step < 3; ++step) script_context_step(&context, 1.0f / 60.0f);
    }
    const std::vector<std::string> lines = warnings(log);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.front());
    for (const std::string& part : c.parts)
      EXPECT_NE(lines.front().find(part), std::string::npos) << part << " in " << lines.front();
  }
}

TEST_F(ScriptErrorsTest, AScriptThatRunsLogsNothing) {
  root.write("scripts\\fine.lua", "function play_main()\n  wait(0)\nend\n");
  script_context_run_file(&context, "fine.lvl");
  script_context_start_entry(&context);
  for (int step = 0; step < 3; ++step) script_context_step(&context, 1.0f / 60.0f);
  const std::vector<std::string> lines = warnings(log);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace vantor
