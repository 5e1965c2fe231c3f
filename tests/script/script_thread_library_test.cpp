// The thread functions scripts call: starting threads on functions and
// names, holding, ending and renaming them by index, and running files.
#include <string>

#include "script/constants.h"
#include "script_fixture.h"

namespace vantor {
namespace {

class ScriptThreadLibrary : public test::ScriptContextTest {
 protected:
  // Runs the text on a script thread so the library's yields work.
  void run_thread(const std::string& code) {
    ScriptThread* t = script_host_acquire_thread(context.host, "test");
    ASSERT_NE(t, nullptr);
    script_thread_start_text(t, code.c_str());
  }
  void step(float dt) { script_host_step_threads(context.host, dt); }
};

TEST_F(ScriptThreadLibrary, StartRunsAFunctionWithItsArgumentsAndANameWithNone) {
  ASSERT_EQ(run("got = {} "
                "function f(a, b) got.f = tostring(a) .. ',' .. tostring(b) end "
                "function g(a) got.g = tostring(a) end "
                "i1 = thread_start(f, 1, 2) "
                "i2 = thread_start('g', 1, 2) "
                "i3 = thread_start('no_such_global') "
                "i4 = thread_start({})"),
            "");
  EXPECT_EQ(eval("got.f"), "1,2");
  EXPECT_EQ(eval("got.g"), "nil");
  EXPECT_EQ(eval("type(i1)"), "number");
  EXPECT_EQ(eval("type(i2)"), "number");
  EXPECT_EQ(eval("type(i3)"), "number");  // a nil global still gets its index
  EXPECT_EQ(eval("i4"), "nil");
  // The thread on the nil global ran nothing and hands its slot back.
  ScriptThread* t = script_host_thread_by_index(context.host, std::stoi(eval("i3")));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->run_state, kThreadFinished);
  EXPECT_EQ(t->name, "no_such_global");
}

TEST_F(ScriptThreadLibrary, AStartedThreadRunsToItsFirstWaitBeforeTheIndexComesBack) {
  ASSERT_EQ(run("n = 0 function f() n = 1 wait(0.5) n = 2 end i = thread_start(f)"), "");
  EXPECT_EQ(eval("n"), "1");
  step(0.25f);
  EXPECT_EQ(eval("n"), "1");
  step(0.3f);
  step(0.0f);
  EXPECT_EQ(eval("n"), "2");
}

TEST_F(ScriptThreadLibrary, HoldUnholdEndAndRenameAnswerWhetherTheIndexNamesAThread) {
  ASSERT_EQ(run("function f() wait(10) end i = thread_start(f)"), "");
  const int i = std::stoi(eval("i"));
  ScriptThread* t = script_host_thread_by_index(context.host, i);
  ASSERT_NE(t, nullptr);
  const struct {
    std::string call;
    std::string answer;
  } cases[] = {
      {"thread_hold(i)", "true"},        {"thread_hold(i + 0.9)", "true"}, {"thread_hold(-1)", "false"},
      {"thread_hold(128)", "false"},     {"thread_hold('x')", "false"},    {"thread_unhold(i)", "true"},
      {"thread_set_name(i, 'renamed')", "true"}, {"thread_set_name(i)", "false"},
      {"thread_set_name(i, 'a', 'b')", "false"},   {"thread_set_name(i, {})", "false"},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.call), c.answer) << c.call;
  EXPECT_EQ(t->hold, 0);
  EXPECT_EQ(t->name, "renamed");
  EXPECT_EQ(eval("thread_hold(i)"), "true");
  EXPECT_EQ(t->hold, 1);
  EXPECT_EQ(eval("thread_end(i)"), "true");
  EXPECT_EQ(t->run_state, kThreadFinished);
  step(0.0f);
  // A released record is still found by its index.
  EXPECT_EQ(eval("thread_unhold(i)"), "true");
}

TEST_F(ScriptThreadLibrary, RunFileAnswersOneForTextAndTheFixedNumberOtherwise) {
  EXPECT_EQ(eval("run_file('no_such_file')"), "1");
  EXPECT_EQ(eval("run_file('no_such_file', false)"), "1");
  EXPECT_EQ(eval("run_file({})"), std::to_string(script_constants::kRunFileNotText));
  EXPECT_EQ(run("dump_stack() dump_host_stack()"), "");
}

TEST_F(ScriptThreadLibrary, WaitOnTheMainStateFailsWithLuasOwnError) {
  EXPECT_NE(run("wait(1)"), "");
  run_thread("wait(1, 2) done = true");
  step(0.01f);
  EXPECT_EQ(eval("done"), "true");  // two arguments sleep no time
}

// A sleep of wrong seconds: NaN sleeps none (it would never end), a
// negative one wakes at the next step, an endless one sleeps for good.
TEST_F(ScriptThreadLibrary, AWaitOfWrongSecondsStillEnds) {
  const struct {
    const char* seconds;
    bool wakes;
  } cases[] = {{"0/0", true}, {"-1e308", true}, {"-1", true}, {"'x'", true}, {"1e308", false}, {"1/0", false}};
  for (const auto& c : cases) {
    ASSERT_EQ(run("woke = nil"), "");
    run_thread(std::string("wait(") + c.seconds + ") woke = true");
    for (int i = 0; i < 3; ++i) step(1.0f / 60.0f);
    EXPECT_EQ(eval("woke"), c.wakes ? "true" : "nil") << c.seconds;
    script_host_release_threads(context.host);
  }
}

}  // namespace
}  // namespace vantor
