// The script threads: acquisition and reuse, the sleep rule, hold, waits
// and replies, what a yield leaves, and the collect at the end of a step.
#include <string>
#include <vector>

#include "script/constants.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

// Drives the thread pool directly through script_host_step_threads, so neither the camera nor the
// script clock plays a part. A record is acquired, then started, and its coroutine runs until it
// yields or ends; what the yield leaves decides the record's state. Each step counts down
// sleepers, resumes those that are due and at its end returns finished records to the free list.
// The tests keep the record pointers and read them even after that return, so records must stay at
// their address.
class ScriptPool : public test::ScriptContextTest {
 protected:
  // Uses EXPECT and a null test because ASSERT cannot be used in a function that returns a value.
  // The name serves both as the record's label and as the global to run.
  ScriptThread* start(const char* name) {
    ScriptThread* t = script_host_acquire_thread(context.host, name);
    EXPECT_NE(t, nullptr);
    if (t) script_thread_start_global(t, name);
    return t;
  }
  void step(float dt) { script_host_step_threads(context.host, dt); }
  size_t active() const { return pool()->active.size(); }
};

TEST_F(ScriptPool, AcquisitionStopsAt128AndAFinishedRecordIsReusedAfterTheStep) {
  std::vector<ScriptThread*> all;
  for (uint32_t i = 0; i < kScriptThreadCount; ++i) all.push_back(script_host_acquire_thread(context.host, "t"));
  // Fresh records are numbered in the order they are handed out, from 0 to 127.
  for (uint32_t i = 0; i < kScriptThreadCount; ++i) EXPECT_EQ(all[i]->index, i);
  EXPECT_EQ(script_host_acquire_thread(context.host, "t"), nullptr);
  // Finishing marks the record but does not free it, so the pool is still full until the step
  // below.
  script_thread_finish(all[37]);
  EXPECT_EQ(script_host_acquire_thread(context.host, "t"), nullptr);  // not collected yet
  step(0.1f);
  ScriptThread* again = script_host_acquire_thread(context.host, "again");
  // The same record comes back with its index 37 kept, while name and state are set anew.
  ASSERT_EQ(again, all[37]);
  EXPECT_EQ(again->index, 37u);
  EXPECT_EQ(again->name, "again");
  EXPECT_EQ(again->run_state, kThreadNew);
  EXPECT_EQ(script_host_thread_by_index(context.host, 37), again);
  // Valid indexes end at 127; a number outside the range on either side answers null.
  EXPECT_EQ(script_host_thread_by_index(context.host, 128), nullptr);
  EXPECT_EQ(script_host_thread_by_index(context.host, -1), nullptr);
}

TEST_F(ScriptPool, TheFreeListIsLastInFirstOut) {
  ScriptThread* a = script_host_acquire_thread(context.host, "a");
  ScriptThread* b = script_host_acquire_thread(context.host, "b");
  // The two records are finished in separate steps so that the order of their return is certain: a
  // first, then b on top.
  script_thread_finish(a);
  step(0.1f);
  script_thread_finish(b);
  step(0.1f);
  // Collection drops the coroutine and its registry reference; null and -1 mark a record without
  // one.
  EXPECT_EQ(a->thread, nullptr);
  EXPECT_EQ(a->reference, -1);
  EXPECT_EQ(script_host_acquire_thread(context.host, "x"), b);
  EXPECT_EQ(script_host_acquire_thread(context.host, "y"), a);
}

TEST_F(ScriptPool, ASleepWakesOnlyOnceItsTimeIsBelowZero) {
  // The two-argument wait does not sleep for 5: it wakes in the first step together with wait(0)
  // and wait().
  ASSERT_EQ(run("woke = {} "
                "function zero() wait(0) woke.zero = true end "
                "function none() wait() woke.none = true end "
                "function two_args() wait(5, 6) woke.two = true end "
                "function half() wait(0.5) woke.half = true end"),
            "");
  start("zero");
  start("none");
  start("two_args");
  ScriptThread* half = start("half");
  EXPECT_EQ(half->run_state, kThreadSleeping);
  EXPECT_EQ(half->sleep_time, 0.5f);
  step(0.25f);
  EXPECT_EQ(eval("woke.zero and woke.none and woke.two"), "true");  // 0 - 0.25 is below zero
  EXPECT_EQ(eval("woke.half"), "nil");
  // 0.5 - 0.25 - 0.25 is exactly 0 in binary, which tests the strict comparison; the third step
  // brings it to -0.25 and wakes the thread.
  step(0.25f);  // exactly 0.0: not yet
  EXPECT_EQ(half->sleep_time, 0.0f);
  EXPECT_EQ(eval("woke.half"), "nil");
  step(0.25f);
  EXPECT_EQ(eval("woke.half"), "true");
  EXPECT_EQ(active(), 0u);  // finished in the step, collected at its end
}

TEST_F(ScriptPool, AHeldThreadNeitherCountsDownNorWakes) {
  ASSERT_EQ(run("function nap() wait(0.1) done = true end"), "");
  ScriptThread* t = start("nap");
  t->hold = 1;
  step(1.0f);
  // A step of 1.0 would have used up the 0.1 ten times over, so the unchanged value shows that the
  // hold stops the countdown as well as the wake.
  EXPECT_EQ(t->sleep_time, 0.1f);
  EXPECT_EQ(eval("done"), "nil");
  t->hold = 0;
  step(1.0f);
  EXPECT_EQ(eval("done"), "true");
}

TEST_F(ScriptPool, ThreadsStartedDuringAStepRunInThatStep) {
  static ScriptHost* g_host;
  g_host = context.host;
  // Runs inside the parent's coroutine while the step is going through the active list, so that
  // list grows during the walk. The child runs up to its own wait before this function returns.
  lua_pushcfunction(L(), [](lua_State*) -> int {
    ScriptThread* t = script_host_acquire_thread(g_host, "child");
    if (t) script_thread_start_global(t, "child");
    return 0;
  });
  lua_setglobal(L(), "spawn_child");
  ASSERT_EQ(run("log = '' "
                "function child() log = log .. 'c' wait(0.3) log = log .. 'C' end "
                "function parent() wait(0) spawn_child() log = log .. 'p' end"),
            "");
  start("parent");
  step(0.25f);
  // The child logs before spawn_child returns to the parent, hence c before p.
  EXPECT_EQ(eval("log"), "cp");
  // The child's sleep already counted down once in that step.
  ASSERT_EQ(active(), 1u);
  // 0.3 - 0.25 leaves about 0.05, compared with a tolerance because 0.3 is not exact. The parent
  // has finished and been collected, so entry 0 is the child.
  EXPECT_FLOAT_EQ(pool()->active[0]->sleep_time, 0.05f);
  step(0.25f);
  EXPECT_EQ(eval("log"), "cpC");
}

TEST_F(ScriptPool, WhatAYieldLeavesDecidesTheRunState) {
  // The first yielded value acts as a command when it is a number: 2 sleeps and 3 waits, while 7
  // ends the thread. A string, or nothing at all, leaves the record marked as running, and no step
  // resumes it.
  ASSERT_EQ(run("function odd() coroutine.yield('not a command') reached = true end "
                "function one_number() coroutine.yield(2) one = true end "
                "function wait3() local got = coroutine.yield(3, 9.9) three = 'got ' .. tostring(got) end "
                "function other() coroutine.yield(7) never = true end "
                "function fails() error('broken on purpose') end "
                "function nothing() coroutine.yield() end "
                "function wait_more() local got = coroutine.yield(3, 1, 'extra') more = 'got ' .. tostring(got) end"),
            "");
  ScriptThread* odd = start("odd");
  ScriptThread* one = start("one_number");
  ScriptThread* w = start("wait3");
  ScriptThread* other = start("other");
  ScriptThread* fails = start("fails");
  ScriptThread* nothing = start("nothing");
  ScriptThread* more = start("wait_more");
  EXPECT_EQ(odd->run_state, kThreadRunning);
  EXPECT_EQ(nothing->run_state, kThreadRunning);
  // A yield of the command alone: sleeping for 0, nothing left on the stack.
  EXPECT_EQ(one->run_state, kThreadSleeping);
  EXPECT_EQ(one->sleep_time, 0.0f);
  EXPECT_EQ(lua_gettop(one->thread), 0);
  EXPECT_EQ(w->run_state, kThreadWaiting);
  // The wait value is cut to a whole number, 9.9 to 9, and both yielded values are taken off the
  // stack.
  EXPECT_EQ(w->wait_value, 9);
  EXPECT_EQ(lua_gettop(w->thread), 0);
  // Only the top two values go: what is left below them, the command here,
  // is what the wait resumes with.
  EXPECT_EQ(more->run_state, kThreadWaiting);
  // Of 3, 1 and 'extra' the top two are removed and the 3 stays, so the later resume hands it to
  // the script as the result of yield.
  EXPECT_EQ(lua_gettop(more->thread), 1);
  EXPECT_EQ(other->run_state, kThreadFinished);
  EXPECT_EQ(fails->run_state, kThreadFinished);
  // The error text is still on the thread's own stack. It has to be read before the step, which
  // releases the coroutine.
  EXPECT_NE(std::string(lua_tostring(fails->thread, -1)).find("broken on purpose"), std::string::npos);
  step(0.1f);
  EXPECT_EQ(eval("one"), "true");
  EXPECT_EQ(eval("three"), "got nil");  // a wait without a reply key resumes with nothing
  EXPECT_EQ(eval("more"), "got 3");
  EXPECT_EQ(eval("reached"), "nil");  // suspended for good
  EXPECT_EQ(eval("never"), "nil");
  EXPECT_EQ(odd->run_state, kThreadRunning);
  step(0.1f);
  EXPECT_EQ(active(), 2u);  // odd and nothing keep their slots
}

TEST_F(ScriptPool, AReplyUnderItsKeyResumesTheWaitingThreadWithTheText) {
  static ScriptHost* g_host;
  g_host = context.host;
  // The key is tied to this coroutine before the yield. The yield itself passes no values and so
  // does not decide the state; script_host_wait_key has already made it waiting.
  lua_pushcfunction(L(), [](lua_State* s) -> int {
    script_host_wait_key(g_host, uint32_t(lua_tonumber(s, 1)), s);
    return lua_yield(s, 0);
  });
  lua_setglobal(L(), "ask");
  ASSERT_EQ(run("function asker() answer = ask(42) end"), "");
  ScriptThread* t = start("asker");
  EXPECT_EQ(t->run_state, kThreadWaiting);
  EXPECT_EQ(t->waiting_for_reply, 1);
  // Time does not end this wait: the step passes without resuming the thread.
  step(1.0f);
  EXPECT_EQ(eval("answer"), "nil");
  script_host_reply_text(context.host, 7, "nobody waits for this");
  // The reply stores the text and clears the flag but runs no script code; the text becomes the
  // return value of ask when the next step resumes it.
  script_host_reply_text(context.host, 42, "forty-two");
  EXPECT_EQ(t->waiting_for_reply, 0);
  EXPECT_EQ(eval("answer"), "nil");  // the next step resumes it
  step(1.0f);
  EXPECT_EQ(eval("answer"), "forty-two");
  EXPECT_EQ(active(), 0u);
  script_host_reply_text(context.host, 42, "again");  // the key is gone
}

TEST_F(ScriptPool, TheStartsPushWhatTheyNameAndFinishWhatCannotRun) {
  ASSERT_EQ(run("tbl = {go = function() went = true end} "
                "function sum(a, b) total = a + b end "
                "ref_target = function() by_ref = true end"),
            "");
  ScriptThread* t = script_host_acquire_thread(context.host, "field");
  EXPECT_TRUE(script_thread_start_field(t, "tbl", "go"));
  EXPECT_EQ(eval("went"), "true");
  t = script_host_acquire_thread(context.host, "field");
  EXPECT_FALSE(script_thread_start_field(t, "tbl", "absent"));
  // The same record can be tried again, because a failed field start leaves it new instead of
  // finishing it.
  EXPECT_FALSE(script_thread_start_field(t, "nothing_here", "go"));
  EXPECT_EQ(t->run_state, kThreadNew);

  t = script_host_acquire_thread(context.host, "text");
  script_thread_start_text(t, "text_ran = 1 + 1");
  EXPECT_EQ(eval("text_ran"), "2");
  t = script_host_acquire_thread(context.host, "text");
  script_thread_start_text(t, "this is not lua");
  // Text that does not compile finishes the record inside the call, unlike the failed field start
  // above.
  EXPECT_EQ(t->run_state, kThreadFinished);
  t = script_host_acquire_thread(context.host, "text");
  script_thread_start_text(t, "\x1bLua\x51");
  EXPECT_EQ(t->run_state, kThreadFinished);

  lua_getglobal(L(), "ref_target");
  const int ref = luaL_ref(L(), LUA_REGISTRYINDEX);
  t = script_host_acquire_thread(context.host, "ref");
  script_thread_start_ref(t, ref);
  EXPECT_EQ(eval("by_ref"), "true");

  lua_getglobal(L(), "sum");
  lua_pushnumber(L(), 1);
  lua_pushnumber(L(), 2);
  t = script_host_acquire_thread(context.host, "moved");
  // Takes the function and its two arguments off the caller's stack, so the main state ends at 0
  // and total is 1 + 2 = 3.
  script_thread_start_moved(t, L());
  EXPECT_EQ(eval("total"), "3");
  EXPECT_EQ(lua_gettop(L()), 0);
  t = script_host_acquire_thread(context.host, "moved");
  // With an empty stack there is no function to run, and the record finishes at once.
  script_thread_start_moved(t, L());  // nothing to move
  EXPECT_EQ(t->run_state, kThreadFinished);
}

// Scripts have no way to the registry (the debug library's is taken away);
// a thread whose registry reference went anyway is never resumed again.
TEST_F(ScriptPool, AThreadUnhookedFromTheRegistryIsNeverResumedAgain) {
  EXPECT_EQ(eval("debug.getregistry"), "nil");
  ASSERT_EQ(run("function victim() wait(0.1) survived = true end"), "");
  ScriptThread* t = start("victim");
  lua_pushnil(L());
  // Clears the slot that keeps the coroutine alive, so the full collect below may free it while
  // t->thread still points there. The step has to check the reference before it touches the
  // coroutine.
  lua_rawseti(L(), LUA_REGISTRYINDEX, t->reference);
  lua_gc(L(), LUA_GCCOLLECT, 0);
  // 1.0 is well past the 0.1 sleep, so the thread would be due in this step if its coroutine were
  // still registered.
  step(1.0f);
  EXPECT_EQ(eval("survived"), "nil");
  EXPECT_EQ(t->thread, nullptr);  // finished and released
  EXPECT_EQ(active(), 0u);
}

}  // namespace
}  // namespace vantor
