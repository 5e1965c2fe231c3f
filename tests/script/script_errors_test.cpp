// What the log says of a play's script that fails: each load and run error
// once, with the script's name, the line and the message (also when the
// message names no place, and for the play's main function on its thread),
// and a line when the play starts without its script. A play's script
// cannot take the title down either: a run that loops past its instruction
// budget is stopped with a script error naming the file, the function and
// "ran too long"; an allocation past the state's ceiling fails as Lua's
// out-of-memory error; a recursion without end meets Lua's own limit. Its
// thread ends as a failed thread does and the play's script counts as
// failed; an empty or missing script is logged as such and fails nothing.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script_file_fixture.h"
#include "support/log_capture.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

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

TEST_F(ScriptErrorsTest, AScriptThatRunsLogsNothing) {
  root.write("scripts\\fine.lua", "function play_main()\n  wait(0)\nend\n");
  script_context_run_file(&context, "fine.lvl");
  script_context_start_entry(&context);
  for (int step = 0; step < 3; ++step) script_context_step(&context, 1.0f / 60.0f);
  const std::vector<std::string> lines = warnings(log);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

// Each play's script: scripts\<item's stem>.lua.
struct Case {
  const char* item;
  const char* text;  // null: no file
  std::vector<std::string> parts;
  bool fails;
  bool fills_memory = false;
};

const Case kCases[] = {
    {"syntax.lvl", "function play_main(\n  wait(1)\nend\n",
     {"scripts\\syntax.lua line 2", "load error", "')' expected"}, true},
    {"raises.lvl", "local a = 1\nerror('stopped at load')\n",
     {"scripts\\raises.lua line 2", "run error", "stopped at load"}, true},
    // The binding's own message names no place: the chunk's line does.
    {"binding.lvl", "\n\ngame.spawn_at({}, 1, 2, 3)\n",
     {"scripts\\binding.lua line 3", "run error", "must be a number"}, true},
    {"main.lvl", "function play_main()\n  wait(0)\n  error('stopped in main')\nend\n",
     {"scripts\\main.lua line 3", "run error", "stopped in main", "thread play_main"}, true},
    {"object.lvl", "function play_main()\n  error({})\nend\n",
     {"scripts\\object.lua line 2", "run error", "table value", "thread play_main"}, true},
    {"load_loop.lvl", "local n = 0\nwhile true do n = n + 1 end\n",
     {"scripts\\load_loop.lua line 2", "run error", "the main chunk ran too long"}, true},
    {"main_loop.lvl", "function play_main()\n  local n = 0\n  while true do n = n + 1 end\nend\n",
     {"scripts\\main_loop.lua line 3", "run error", "function 'play_main' ran too long", "thread play_main"}, true},
    {"later_loop.lvl", "function play_main()\n  wait(0)\n  while true do end\nend\n",
     {"scripts\\later_loop.lua line 3", "function 'play_main' ran too long", "thread play_main"}, true},
    // Its own protected calls cannot keep a run going past its budget.
    {"caught_loop.lvl", "function spin() while true do end end\nfunction play_main()\n  while true do pcall(spin) end\nend\n",
     {"scripts\\caught_loop.lua line 3", "function 'play_main' ran too long", "thread play_main"}, true},
    {"inner_loop.lvl", "local function spin()\n  while true do end\nend\nfunction play_main()\n  spin()\nend\n",
     {"scripts\\inner_loop.lua line 2", "function 'spin' ran too long", "thread play_main"}, true},
    {"load_hoard.lvl", "local t, i = {}, 0\nwhile true do i = i + 1; t[i] = string.rep('y', 65536) .. i end\n",
     {"scripts\\load_hoard.lua", "out of memory error"}, true, true},
    {"main_hoard.lvl",
     "hoard = {}\nfunction play_main()\n  local i = 0\n  while true do\n    i = i + 1\n"
     "    hoard[i] = string.rep('x', 65536) .. i\n  end\nend\n",
     {"scripts\\main_hoard.lua", "out of memory error", "thread play_main"}, true, true},
    {"recursion.lvl", "local function down(n) return 1 + down(n + 1) end\nfunction play_main()\n  down(0)\nend\n",
     {"scripts\\recursion.lua line 1", "run error", "stack overflow", "thread play_main"}, true},
    {"main_error.lvl", "function play_main()\n  error('broken')\nend\n",
     {"scripts\\main_error.lua line 2", "run error", "broken", "thread play_main"}, true},
    {"empty.lvl", "", {"scripts\\empty.lua", "is empty", "the play starts without its script"}, false},
    {"blank.lvl", "\n  \n\t\n", {"scripts\\blank.lua", "is empty", "the play starts without its script"}, false},
    {"absent.lvl", nullptr, {"scripts\\absent.lua", "the play starts without its script"}, false},
};

TEST_F(ScriptErrorsTest, EachScriptEndsWithItsLineOnceAndThePlayGoesOn) {
  for (const Case& c : kCases) {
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
    EXPECT_EQ(script_context_failed(&context), c.fails ? 1 : 0);
    // Every thread ended: the stopped one as a failed thread is.
    EXPECT_TRUE(pool()->active.empty());
    EXPECT_LE(context.host->limits.used, sk::kStateMemoryCeiling);
    if (c.fills_memory) {
      EXPECT_GT(context.host->limits.used, sk::kStateMemoryCeiling / 2);
      continue;
    }
    // The next run has a budget of its own.
    ASSERT_EQ(run("function probe() probed = (probed or 0) + 1 end"), "");
    EXPECT_TRUE(script_host_start_global(context.host, "probe"));
    EXPECT_EQ(eval("probed"), "1");
  }
}

// A thread a script starts runs on a budget of its own: its endless loop
// ends that thread alone, and the script that started it goes on.
TEST_F(ScriptErrorsTest, AThreadAScriptStartsRunsOnABudgetOfItsOwn) {
  root.write("scripts\\starter.lua",
             "function child()\n  while true do end\nend\n"
             "function play_main()\n  thread_start(child)\n  for i = 1, 1000 do end\n  main_done = true\nend\n");
  (void)log.take();
  script_context_run_file(&context, "starter.lvl");
  script_context_start_entry(&context);
  script_context_step(&context, 1.0f / 60.0f);
  const std::vector<std::string> lines = warnings(log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("function 'child' ran too long"), std::string::npos) << lines.front();
  EXPECT_EQ(eval("main_done"), "true");
  EXPECT_EQ(script_context_failed(&context), 0);
}

}  // namespace
}  // namespace vantor
