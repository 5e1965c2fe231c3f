// Calling script functions by signature, on a script thread and as a
// protected call of the state.
#include <string>

#include "script/host/script_calls.h"
#include "script_fixture.h"

namespace vantor {
namespace {

// Every call takes a fresh thread from the pool of the context's host, so one refused call cannot
// affect the next.
class ScriptCalls : public test::ScriptContextTest {
 protected:
  // A null thread is recorded as a failure but still returned, because a gtest ASSERT cannot be
  // used in a function that returns a value.
  ScriptThread* thread() {
    ScriptThread* t = script_host_acquire_thread(context.host, "call");
    EXPECT_NE(t, nullptr);
    return t;
  }
  // Passes its variable arguments on as a va_list. Default promotions apply at this call: a float
  // arrives as a double and a bool as an int.
  bool call_path(ScriptThread* t, const char* path, uint8_t anything, const char* sig, ...) {
    va_list args;
    va_start(args, sig);
    const bool ok = script_thread_call_path(t, path, anything, sig, args);
    va_end(args);
    return ok;
  }
};

TEST_F(ScriptCalls, AThreadCallPushesEachLetterAndReadsTheResults) {
  ASSERT_EQ(run("function f(b, x, i, s, t) last = tostring(b) .. ' ' .. x .. ' ' .. i .. ' ' .. s .. ' ' .. t.k "
                "return 2, 'two', true end "
                "tab = { k = 'tk' }"),
            "");
  float f = 0;
  const char* s = nullptr;
  bool b = false;
  // Letters before '>' are arguments, those after it are outputs given by pointer. For 't' the
  // argument is the name of a global table, so the script can read t.k as 'tk'.
  EXPECT_TRUE(call_path(thread(), "f", 0, "bfist>fsb", 1, 1.5, 7, "hi", "tab", &f, &s, &b));
  EXPECT_EQ(eval("last"), "true 1.5 7 hi tk");
  EXPECT_EQ(f, 2.0f);
  EXPECT_TRUE(b);
}

TEST_F(ScriptCalls, ThreadCallsRefuseWhatTheyCannotRunAndFinishTheThread) {
  ASSERT_EQ(run("t = { inner = { g = function() ran = true end }, notfn = 3 } "
                "t[''] = { h = function() empty = true end }"),
            "");
  // The pointer is kept so that run_state can be read after the refusal.
  ScriptThread* a = thread();
  EXPECT_FALSE(call_path(a, "f", 0, "d", 1.0));  // d is not a thread letter
  EXPECT_EQ(a->run_state, kThreadFinished);
  ScriptThread* b = thread();
  EXPECT_FALSE(call_path(b, "missing.g", 0, ""));
  EXPECT_EQ(b->run_state, kThreadFinished);
  ScriptThread* b2 = thread();
  EXPECT_FALSE(call_path(b2, "missing", 1, ""));  // call-anything does not run a missing global
  EXPECT_EQ(b2->run_state, kThreadFinished);
  ScriptThread* c = thread();
  EXPECT_FALSE(call_path(c, "t.notfn", 0, ""));
  EXPECT_EQ(c->run_state, kThreadFinished);
  EXPECT_FALSE(call_path(thread(), "t.inner", 0, "t", "no_table_here"));
  EXPECT_TRUE(call_path(thread(), "t.inner.g", 0, ""));
  EXPECT_EQ(eval("ran"), "true");
  EXPECT_TRUE(call_path(thread(), "t..h", 0, ">"));  // an empty piece names the empty key
  EXPECT_EQ(eval("empty"), "true");
  // Starts at -1 so that an output left alone differs from a written 0. The call reports false
  // although g itself can run, because the result asked for is not there.
  float out = -1;
  EXPECT_FALSE(call_path(thread(), "t.inner.g", 0, ">f", &out));  // returned nothing
  EXPECT_EQ(out, -1);
}

TEST_F(ScriptCalls, ARefCallAndAStartByPathRun) {
  ASSERT_EQ(run("function k(i) got = i end"), "");
  // luaL_ref pops the function pushed here and anchors it in the registry under the returned
  // number.
  lua_getfield(L(), LUA_GLOBALSINDEX, "k");
  const int ref = luaL_ref(L(), LUA_REGISTRYINDEX);
  EXPECT_TRUE(script_thread_call_ref(thread(), ref, 0, "i", 42));
  EXPECT_EQ(eval("got"), "42");
  lua_pushnumber(L(), 3);
  const int not_fn = luaL_ref(L(), LUA_REGISTRYINDEX);
  EXPECT_FALSE(script_thread_call_ref(thread(), not_fn, 0, ""));
  EXPECT_EQ(script_host_start_path(context.host, "k", 0, "i", 9), 1);
  EXPECT_EQ(eval("got"), "9");
  // A path that names nothing also returns 1, so only the value of got above shows that k ran.
  EXPECT_EQ(script_host_start_path(context.host, "nothing", 0, ""), 1);
}

TEST_F(ScriptCalls, AProtectedCallLeavesOutputsOfTheWrongTypeAlone) {
  ASSERT_EQ(run("function f(d, u, i) return nil, 5, d + u + i, 'x', 1e20, 0/0 end "
                "function bad() error('boom') end"),
            "");
  const int top = lua_gettop(L());
  int first = -7, second = 0, big = 0, nan_int = 0;
  double sum = 0;
  const char* s = nullptr;
  // The unsigned argument must not turn signed: read as -1 it would make the sum -2.5 instead of
  // 4294967293.5.
  script_call_signature(L(), "f", "dui>iidsii", 0.5, 4294967295u, -2, &first, &second, &sum, &s, &big, &nan_int);
  // The nil result leaves -7 in place, and the outputs after it still match their own results.
  EXPECT_EQ(first, -7);
  EXPECT_EQ(second, 5);
  EXPECT_DOUBLE_EQ(sum, 0.5 + 4294967295.0 - 2);
  EXPECT_STREQ(s, "x");
  // 1e20 is clamped to the largest int, while NaN becomes the smallest.
  EXPECT_EQ(big, 2147483647);
  EXPECT_EQ(nan_int, int(0x80000000u));
  EXPECT_EQ(lua_gettop(L()), top);
  int untouched = 3;
  script_call_signature(L(), "bad", ">i", &untouched);
  EXPECT_EQ(untouched, 3);
  // None of these may raise or leave a value on the stack. Without arguments, f itself would fail
  // when adding nils.
  script_call_signature(L(), "missing", nullptr);
  script_call_signature(L(), "", nullptr);
  script_call_signature(nullptr, "f", nullptr);
  script_call_signature(L(), "f", nullptr);
  EXPECT_EQ(lua_gettop(L()), top);
}

}  // namespace
}  // namespace vantor
