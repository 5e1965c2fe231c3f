// What the log says of a play's script that fails: each load and run error
// once, with the script's name, the line and the message (also when the
// message names no place, and for the play's main function on its thread),
// and a line when the play starts without its script. A play's script
// cannot take the title down either: a run that loops past its instruction
// budget (also inside one library call: a pattern match that backtracks
// without end) is stopped with a script error naming the file, the function
// and "ran too long"; an allocation past the state's ceiling, or one past
// the run's time, fails as Lua's out-of-memory error; a recursion without
// end meets Lua's own limit; many threads that each keep the step busy are
// ended the same way. Its thread ends as a failed thread does and the play's
// script counts as failed; an empty script is logged as such and fails the
// play as one that did not load does; a missing one is logged and fails
// nothing. The host's own state is out of the script's reach: no registry
// through the debug library, no host through a global the script
// overwrote, and a globals table whose lookup loops fails the play as its
// main function would. The time the limits look at is the host's clock, a
// test clock here that runs on the script's work.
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
  void SetUp() override {
    test::ScriptContextTest::SetUp();
    test::TestClock::install(context.host, kInstructionNs);
  }
  static constexpr uint64_t kInstructionNs = 2;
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

// Each play's script: scripts\<item's stem>.lua, its main function run
// twice over, each time with that many steps after it.
struct Case {
  const char* item;
  const char* text;  // null: no file
  std::vector<std::string> parts;
  bool fails;
  bool fills_memory = false;
  int steps = 3;
  // The test clock: per instruction, and per byte held (a run whose
  // collector's work grows with what it holds).
  uint64_t instruction_ns = 2;
  uint64_t byte_ns = 0;
  // The globals can still be read afterwards.
  bool probe = true;
  // At most this many instructions counted (0: not looked at): a run
  // stopped by its time, not by its instruction budget.
  uint64_t instructions = 0;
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
    // One library call that would backtrack for hours.
    {"pattern.lvl", "function play_main()\n  string.find(string.rep('a', 200), string.rep('a-', 10) .. 'b')\nend\n",
     {"scripts\\pattern.lua line 2", "function 'play_main' ran too long", "thread play_main"}, true},
    {"gsub.lvl", "function play_main()\n  wait(0)\n  local s = ('a'):rep(300):gsub(('a*'):rep(12) .. 'b', '')\nend\n",
     {"scripts\\gsub.lua line 3", "function 'play_main' ran too long", "thread play_main"}, true},
    // One library call that allocates without end (no instruction between
    // to count) ends by its time, long before the ceiling.
    {"hoard_time.lvl", "function play_main()\n  local s = string.rep('k', 1073741824)\nend\n",
     {"scripts\\hoard_time.lua line 2", "out of memory error", "thread play_main"}, true, false, 3, 2, 30},
    // 127 threads that each keep a step busy for longer than its budget
    // (each resume 6 ms on the test clock): one runs to a step, the others
    // wait, and each is ended after its few resumes running, logged once.
    {"threads.lvl",
     "function spin()\n  wait(0)\n  while true do\n    for i = 1, 200000 do end\n    wait(0)\n  end\nend\n"
     "function play_main()\n  for i = 1, 127 do thread_start(spin) end\nend\n",
     {"scripts\\threads.lua line 5", "function 'spin' ran too long", "thread function_thread"}, false, false, 450, 30},
    // The registry is out of reach.
    {"registry.lvl", "function play_main()\n  local r = debug.getregistry()\n  r[1] = nil\nend\n",
     {"scripts\\registry.lua line 2", "run error", "getregistry", "thread play_main"}, true},
    // A script that overwrites the host's global reaches no host.
    {"host_global.lvl",
     "__vantor_host = 42\nfunction play_main()\n  if thread_start(function() end) == nil then\n"
     "    error('the script reached no host')\n  end\nend\n",
     {"scripts\\host_global.lua line 4", "the script reached no host", "thread play_main"}, true},
    // The lookup of the main function itself loops.
    {"index_loop.lvl", "setmetatable(_G, {__index = function(t, k)\n  while true do end\nend})\n",
     {"scripts\\index_loop.lua line 2", "run error", "ran too long"}, true, false, 3, 2, 0, false},
    // Instructions that each cost much (100 us on the test clock): the
    // run ends by its time, long before its instruction budget.
    {"slow_steps.lvl", "function play_main()\n  local n = 0\n  while true do n = n + 1 end\nend\n",
     {"scripts\\slow_steps.lua line 3", "function 'play_main' ran too long", "thread play_main"}, true, false, 3,
     100'000, 0, true, 2 * 10'000},
    // An error raised through 100 nested coroutines gathers a place at
    // each: its line keeps its start and its end.
    {"nested.lvl",
     "local function nest(n)\n  if n == 0 then error('deep down') end\n"
     "  return coroutine.wrap(function() return nest(n - 1) end)()\nend\n"
     "function play_main()\n  nest(100)\nend\n",
     {"scripts\\nested.lua line 3", "run error", "scripts\\nested.lua:3: ", " ... ", "scripts\\nested.lua:2: deep down",
      "thread play_main"},
     true},
    {"recursion.lvl", "local function down(n) return 1 + down(n + 1) end\nfunction play_main()\n  down(0)\nend\n",
     {"scripts\\recursion.lua line 1", "run error", "stack overflow", "thread play_main"}, true},
    {"main_error.lvl", "function play_main()\n  error('broken')\nend\n",
     {"scripts\\main_error.lua line 2", "run error", "broken", "thread play_main"}, true},
    {"empty.lvl", "", {"scripts\\empty.lua", "is empty", "the play cannot go on"}, true},
    {"blank.lvl", "\n  \n\t\n", {"scripts\\blank.lua", "is empty", "the play cannot go on"}, true},
    {"absent.lvl", nullptr, {"scripts\\absent.lua", "the play starts without its script"}, false},
};

TEST_F(ScriptErrorsTest, EachScriptEndsWithItsLineOnceAndThePlayGoesOn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    script_context_close_host(&context);
    script_context_destroy(&context);
    script_context_init(&context);
    script_context_create(&context);
    test::TestClock::install(context.host, c.instruction_ns, c.byte_ns);
    const std::string item = c.item;
    if (c.text != nullptr) root.write("scripts\\" + item.substr(0, item.find('.')) + ".lua", c.text);
    (void)log.take();
    script_context_run_file(&context, c.item);
    // The main function runs twice over: the same failure is told once.
    for (int i = 0; i < 2; ++i) {
      script_context_start_entry(&context);
      for (int step = 0; step < c.steps; ++step) script_context_step(&context, 1.0f / 60.0f);
    }
    const std::vector<std::string> lines = warnings(log);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.front());
    for (const std::string& part : c.parts)
      EXPECT_NE(lines.front().find(part), std::string::npos) << part << " in " << lines.front();
    // A line stays readable.
    EXPECT_LE(lines.front().size(), 200 + sk::kLoggedMessageLimit);
    if (c.instructions != 0) EXPECT_LE(context.host->limits.counted, c.instructions);
    EXPECT_EQ(script_context_failed(&context), c.fails ? 1 : 0);
    // Every thread ended: the stopped one as a failed thread is.
    EXPECT_TRUE(pool()->active.empty());
    EXPECT_LE(context.host->limits.used, sk::kStateMemoryCeiling);
    if (c.fills_memory) {
      EXPECT_GT(context.host->limits.used, sk::kStateMemoryCeiling / 2);
      continue;
    }
    if (c.byte_ns != 0) EXPECT_LT(context.host->limits.used, sk::kStateMemoryCeiling / 2);
    if (!c.probe) continue;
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

// The play step's threads share one budget on the host's clock. Heavy
// threads, each of whose resumes takes more than the whole budget, run one
// to a step and are ended after their few resumes, logged, also one that
// rests a few steps between them; one that rests longer between its heavy
// moments goes on. Light ones run as many to a step as fit and wait for the
// next step otherwise, every one of them getting its turns; a thread that
// sleeps (and then works a while) still wakes on time: at worst one step
// late, when the step it is due in has no room left for it.
TEST_F(ScriptErrorsTest, TheStepsThreadsShareOneBudget) {
  test::TestClock::install(context.host, 3);
  root.write("scripts\\busy.lua",
             "runs = {heavy = 0, light = 0, waves = 0, pulse = 0}\n"
             "light_runs = {}\n"
             "function heavy()\n  wait(0)\n  while true do\n    runs.heavy = runs.heavy + 1\n"
             "    for i = 1, 1800000 do end\n    wait(0)\n  end\nend\n"
             "function light(n)\n  wait(0)\n  while true do\n    runs.light = runs.light + 1\n"
             "    light_runs[n] = (light_runs[n] or 0) + 1\n    for i = 1, 150000 do end\n    wait(0)\n  end\nend\n"
             "function waves()\n  while true do\n    runs.waves = runs.waves + 1\n"
             "    for i = 1, 1800000 do end\n    wait(0.25)\n  end\nend\n"
             "function pulse()\n  while true do\n    runs.pulse = runs.pulse + 1\n"
             "    for i = 1, 1800000 do end\n    wait(0.05)\n  end\nend\n"
             "woken = {}\n"
             "function sleeper()\n  for i = 1, 3 do\n    wait(0.5)\n    woken[#woken + 1] = step_number\n"
             "    for i = 1, 400000 do end\n  end\nend\n"
             "function play_main()\n  thread_start(sleeper)\n  for i = 1, 8 do thread_start(heavy) end\n"
             "  thread_start(waves)\n  thread_start(pulse)\n"
             "  for i = 1, 100 do thread_start(light, i) end\nend\n");
  (void)log.take();
  script_context_run_file(&context, "busy.lvl");
  script_context_start_entry(&context);
  constexpr float kStep = 1.0f / 60.0f;
  constexpr int kFirstRound = 30;
  const auto number = [&](const std::string& e) { return std::stoi(eval(e)); };
  int resumes = 0;
  for (int step = 1; step <= 240; ++step) {
    ASSERT_EQ(run("step_number = " + std::to_string(step)), "");
    script_context_step(&context, kStep);
    const int now = number("runs.heavy + runs.light + runs.waves + runs.pulse + #woken");
    // Within the budget, or one thread alone took more (and counts a
    // resume towards its end); once each thread's cost is known to the
    // step, past the first round.
    if (step > kFirstRound && pool()->step_time > sk::kStepScriptBudget)
      EXPECT_EQ(now - resumes, 1) << "step " << step;
    resumes = now;
  }
  EXPECT_EQ(number("runs.heavy"), 8 * sk::kOverBudgetResumes);
  // The pulse's first resume was its start (not a step's).
  EXPECT_EQ(number("runs.pulse"), 1 + sk::kOverBudgetResumes);
  EXPECT_GT(number("runs.waves"), 2 * sk::kOverBudgetResumes);
  const std::vector<std::string> lines = warnings(log);
  ASSERT_EQ(lines.size(), 2u);
  const std::string both = lines[0] + "\n" + lines[1];
  EXPECT_NE(both.find("scripts\\busy.lua line 8: run error: function 'heavy' ran too long"), std::string::npos) << both;
  EXPECT_NE(both.find("scripts\\busy.lua line 31: run error: function 'pulse' ran too long"), std::string::npos) << both;
  EXPECT_EQ(script_context_failed(&context), 0);
  // Every light thread ran, and none is ended: a light thread is deferred.
  for (int i = 1; i <= 100; ++i) EXPECT_GT(number("light_runs[" + std::to_string(i) + "] or 0"), 2) << i;
  EXPECT_EQ(pool()->active.size(), 101u);
  // The sleeper's three wakes: each this many steps after the last.
  float left = 0.5f;
  int interval = 0;
  while (left >= 0.0f) {
    left = float(left - kStep);
    ++interval;
  }
  ASSERT_EQ(eval("#woken"), "3");
  for (int i = 1, last = 0; i <= 3; ++i) {
    const int woke = number("woken[" + std::to_string(i) + "]");
    EXPECT_GE(woke - last, interval) << i;
    EXPECT_LE(woke - last, interval + 1) << i;
    last = woke;
  }
}

}  // namespace
}  // namespace vantor
