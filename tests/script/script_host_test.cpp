// A play's state: its libraries, settings and globals, the path rule, the
// entry start, the per-step update and the listener list.
#include <cstring>
#include <string>

#include "platform/system/service_registry.h"
#include "script/constants.h"
#include "script/host/script_libraries.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

// Runs one script context through the host's C++ calls and through Lua text, then compares the C++
// records with what scripts see. A start runs a pooled thread inside the call until it first waits
// or ends, and script_context_step resumes it later and collects finished records. The tests
// therefore read a global right after a start and again after a step. The main Lua state is shared
// by both sides, so the repeated lua_gettop checks hold the host calls to leaving its stack at 0.
class ScriptHostTest : public test::ScriptContextTest {
 protected:
  // Runs the entry-like global on a pooled thread.
  void start(const char* name) { ASSERT_TRUE(script_host_start_global(context.host, name)) << name; }
  // Counts finished records too: a thread that has ended stays in this list until the next step
  // collects it.
  size_t active() const { return pool()->active.size(); }
};

TEST_F(ScriptHostTest, TheStateHasExactlyTheGivenLibrariesAndSettings) {
  // Wrapping the name in type() lets an absent global answer "nil" as text. The dotted names
  // further down also need the debug table itself, as indexing a nil global would raise an error
  // instead.
  for (const char* present : {"coroutine", "table", "string", "math", "debug", "pairs", "pcall", "loadstring",
                              "load", "setmetatable"})
    EXPECT_NE(eval(std::string("type(") + present + ")"), "nil") << present;
  // No io, os or package; no loaders by host path, no finalizers, no console.
  // No io, os or package; no loaders by host path, no finalizers, no
  // console, and nothing of the debug library that reaches the registry or
  // the upvalues, locals, metatables and environments of functions.
  for (const char* absent : {"io", "os", "package", "require", "module", "dofile", "loadfile", "newproxy",
                             "debug.debug", "debug.sethook", "debug.getregistry", "debug.getupvalue",
                             "debug.setupvalue", "debug.getlocal", "debug.setlocal", "debug.getmetatable",
                             "debug.setmetatable", "debug.getfenv", "debug.setfenv"})
    EXPECT_EQ(eval(std::string("type(") + absent + ")"), "nil") << absent;
  EXPECT_EQ(eval("type(debug.traceback)"), "function");
  // Level 1 is the function that calls getinfo, here the chunk eval loaded, so Lua reports it as
  // "main".
  EXPECT_EQ(eval("debug.getinfo(1, 'S').what"), "main");
  // lua_gc returns the previous value when it sets a new one, so this reads the pause by
  // overwriting it with 100. A second such call in this test would get 100 back.
  EXPECT_EQ(lua_gc(L(), LUA_GCSETPAUSE, 100), sk::kGcPause);
  EXPECT_EQ(lua_gc(L(), LUA_GCSETSTEPMUL, 100), sk::kGcStepMultiplier);
  EXPECT_EQ(script_host_from_state(L()), context.host);
  EXPECT_EQ(lua_gettop(L()), 0);
  // The host is published only where a registry exists, so the expected value depends on whether
  // one has been created by now.
  EXPECT_EQ(service_registry_get(script_service_slot), service_registry ? context.host : nullptr);
}

// The host lookup answers the host that opened the state, and nothing for
// a global a script (or anyone) put something else in: the bindings that
// need the host then do nothing.
TEST_F(ScriptHostTest, TheHostLookupAnswersOnlyTheHostThatOpenedTheState) {
  // Gives an address that is valid but no host. It is static so that the lambda can use it without
  // a capture, which its conversion to a plain function pointer requires.
  static char elsewhere[4];
  const struct {
    const char* name;
    void (*put)(lua_State*);
  } cases[] = {
      {"another address", [](lua_State* s) { lua_pushlightuserdata(s, elsewhere); }},
      {"a number", [](lua_State* s) { lua_pushnumber(s, 42); }},
      {"nothing", [](lua_State* s) { lua_pushnil(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // put pushes one value and lua_setfield pops it, which keeps the stack count at the end of the
    // loop meaningful.
    c.put(L());
    lua_setfield(L(), LUA_GLOBALSINDEX, sk::kHostGlobal);
    EXPECT_EQ(script_host_from_state(L()), nullptr);
    // This second lookup does not depend on the global: it still finds the host while
    // script_host_from_state answers null.
    EXPECT_EQ(script_host_of(L()), context.host);
    EXPECT_EQ(eval("thread_start(function() end)"), "nil");
    EXPECT_EQ(eval("thread_hold(0)"), "false");
    EXPECT_EQ(lua_gettop(L()), 0);
  }
  // Putting the right pointer back is enough to restore the lookup, so an earlier null answer must
  // not be remembered.
  script_global_set_pointer(L(), context.host, sk::kHostGlobal);
  EXPECT_EQ(script_host_from_state(L()), context.host);
  // A state no host opened has none.
  lua_State* plain = luaL_newstate();
  // The pointer is a real host, but the state is not the one it opened. The lookup has to match
  // host and state, not just find a pointer in the global.
  script_global_set_pointer(plain, context.host, sk::kHostGlobal);
  EXPECT_EQ(script_host_from_state(plain), nullptr);
  lua_close(plain);
}

TEST_F(ScriptHostTest, TheLoadersTakeTextButRefusePrecompiledChunks) {
  EXPECT_EQ(eval("loadstring('return 6 * 7')()"), "42");
  // loadstring returns nil and a message on failure, and select(2, ...) picks the message.
  EXPECT_EQ(eval("select(2, loadstring(string.dump(function() return 1 end)))"), sk::kBinaryTextMessage);
  // A reader that returns nil at once supplies an empty chunk, which still compiles to a function.
  EXPECT_EQ(eval("type(load(function() return nil end))"), "function");
  // load calls its reader until it gets nil or an empty string. The reader clears once after
  // handing it out, so the second call ends the chunk; without that the text would repeat
  // endlessly.
  EXPECT_EQ(eval("(function() local once = 'return 5' return load(function() local s = once once = nil return s "
                 "end)() end)()"),
            "5");
  // The same one-shot reader hands over a binary piece, so the refusal must also cover text that
  // arrives through a function.
  const std::string refused =
      eval("select(2, load((function() local d = string.dump(function() end) return function() local s = d d = "
           "nil return s end end)()))");
  EXPECT_NE(refused.find(sk::kBinaryTextMessage), std::string::npos) << refused;
}

TEST_F(ScriptHostTest, ThePathRuleReplacesTheTextAfterTheLastDot) {
  // The last dot counts even when a slash follows it: in "d.1/a" the text "1/a" is replaced, which
  // gives "d.lua". A name without a dot gets the prefix but no extension.
  const struct {
    const char* path;
    std::string expected;
  } cases[] = {
      {"a.b", std::string(sk::kScriptPrefix) + "a.lua"},
      {"a", std::string(sk::kScriptPrefix) + "a"},
      {"d.1/a", std::string(sk::kScriptPrefix) + "d.lua"},
      {"level.one.lvl", std::string(sk::kScriptPrefix) + "level.one.lua"},
  };
  char out[300];
  for (const auto& c : cases) {
    ASSERT_TRUE(script_file_path(out, sizeof out, c.path)) << c.path;
    EXPECT_EQ(out, c.expected);
  }
  // This is the greatest length the rule accepts; one more character makes it fail.
  const std::string longest(sk::kPathBufferSize - sizeof(sk::kScriptExtension) - 1, 'p');
  EXPECT_TRUE(script_file_path(out, sizeof out, longest.c_str()));
  EXPECT_FALSE(script_file_path(out, sizeof out, (longest + "p").c_str()));
  // out held the long path from the accepted call, so a refusal has to empty the buffer rather
  // than leave the old path in it.
  EXPECT_STREQ(out, "");
  // The result is 1 here as well as for a run that does take a thread, so the active count is what
  // shows the refusal.
  EXPECT_EQ(script_host_run_file(context.host, (longest + "pp").c_str(), 1), 1);
  EXPECT_EQ(active(), 0u);  // refused: nothing ran
}

TEST_F(ScriptHostTest, StartingAGlobalNeedsAFunctionAndLeavesTheStackAlone) {
  ASSERT_EQ(run("ran = 0 function entry() ran = ran + 1 end not_a_function = 3"), "");
  EXPECT_FALSE(script_host_start_global(context.host, "missing"));
  EXPECT_FALSE(script_host_start_global(context.host, "not_a_function"));
  EXPECT_EQ(lua_gettop(L()), 0);
  EXPECT_EQ(active(), 0u);
  // entry has no wait, so it runs to its end inside the start and ran is 1 without a step.
  start("entry");
  EXPECT_EQ(eval("ran"), "1");
  // A globals table whose lookups fail is the script's failure, not the game's.
  ASSERT_EQ(run("setmetatable(_G, {__index = function(t, k) error('no such global ' .. k) end})"), "");
  // The absent name now reaches __index, which raises. The lookup has to run protected, since an
  // error outside a protected call makes Lua end the process.
  EXPECT_FALSE(script_host_start_global(context.host, "missing"));
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptHostTest, PointerGlobalsReadNullForAnythingButUserdata) {
  ASSERT_EQ(run("a_number = 4"), "");
  EXPECT_EQ(script_global_get_pointer(L(), "a_number"), nullptr);
  EXPECT_EQ(script_global_get_pointer(L(), "absent"), nullptr);
  int marker = 0;
  script_global_set_pointer(L(), &marker, "marker");
  EXPECT_EQ(script_global_get_pointer(L(), "marker"), &marker);
  script_global_clear(L(), "marker");
  EXPECT_EQ(script_global_get_pointer(L(), "marker"), nullptr);
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptHostTest, TheStepRunsTheClockOnlyUnderTheCameraAndNothingWhileSuspended) {
  // The loop adds one tick at the start and one per step that resumes it, so ticks counts the
  // steps that ran threads.
  ASSERT_EQ(run("ticks = 0 function entry() while true do ticks = ticks + 1 wait() end end"), "");
  start("entry");
  EXPECT_EQ(eval("ticks"), "1");
  // 0.25 is exact in binary, so the sums below can be compared for equality.
  const float dt = 0.25f;

  script_context_step(&context, dt);  // camera not in control: threads run, the clock stands
  EXPECT_EQ(eval("ticks"), "2");
  EXPECT_EQ(context.script_clock, 0.0f);
  EXPECT_EQ(linked_object_flag_get(&context), 0);

  ASSERT_EQ(run("camera.enable(true)"), "");
  EXPECT_EQ(linked_object_flag_get(&context), 1);
  script_context_step(&context, dt);
  script_context_step(&context, dt);
  // Two steps of 0.25 give 0.5; the step taken before the camera was enabled added nothing.
  EXPECT_EQ(context.script_clock, 0.5f);
  EXPECT_EQ(context.last_step, dt);
  EXPECT_EQ(eval("ticks"), "4");

  game.suspended = 1;
  // Dropping the earlier calls lets the comparison below cover the suspended step alone. That step
  // is 0.5 long, so a running clock would read 1.0.
  game.calls.clear();
  script_context_step(&context, 0.5f);
  EXPECT_EQ(context.script_clock, 0.5f);
  EXPECT_EQ(eval("ticks"), "4");
  EXPECT_EQ(game.calls, std::vector<std::string>{"camera_step 0.5"});  // the camera still steps

  script_context_reset(&context);
  EXPECT_EQ(context.script_clock, 0.0f);
  // entry never returns by itself, so the reset must end threads that are still sleeping.
  EXPECT_EQ(active(), 0u);
}

TEST_F(ScriptHostTest, AFileRunAsAThreadIsFinishedAndReturnedAtTheNextStep) {
  EXPECT_EQ(script_host_run_file(context.host, "no_such_item.lvl", 1), 1);
  ASSERT_EQ(active(), 1u);
  // The loader thread ended inside the call, yet its record stays active until the step.
  EXPECT_EQ(pool()->active[0]->run_state, kThreadFinished);
  EXPECT_EQ(pool()->active[0]->name, sk::kLoaderThreadName);
  script_context_step(&context, 0.1f);
  EXPECT_EQ(active(), 0u);
  // The free list holds just the one record used, so it is not filled in advance.
  EXPECT_EQ(pool()->free_list.size(), 1u);
  // On the main state the runner's slot does not stay behind.
  EXPECT_EQ(script_host_run_file(context.host, "no_such_item.lvl", 0), 1);
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptHostTest, ListenersAreCalledByMethodOnThreadsOfTheirOwn) {
  EXPECT_FALSE(script_list_call(&context, "on_hit"));  // empty list
  ASSERT_EQ(run("log = '' "
                "a = {on_hit = function(self, x, y) log = log .. 'a' .. tostring(x) .. tostring(y) wait(1) end} "
                "b = {} "
                "c = {on_hit = function(self, x) log = log .. 'c' .. tostring(x) end}"),
            "");
  // luaL_ref pops the table it stores, so the helper leaves the stack as it was. The listener list
  // then works with the reference number, not with the table.
  const auto ref_of = [&](const char* global) {
    lua_getglobal(L(), global);
    return ScriptRef{context.host, luaL_ref(L(), LUA_REGISTRYINDEX)};
  };
  const ScriptRef a = ref_of("a"), b = ref_of("b"), c = ref_of("c");
  EXPECT_TRUE(script_list_add(&context, a));
  EXPECT_FALSE(script_list_add(&context, a));  // the same reference once
  EXPECT_TRUE(script_list_add(&context, b));
  EXPECT_TRUE(script_list_add(&context, c));
  EXPECT_TRUE(script_list_call_number2(&context, "on_hit", 4, 5));
  // a waits on its thread, c still runs; b has no method and took no thread.
  EXPECT_EQ(eval("log"), "a45c4");
  // The thread for c has already ended, but its record counts until a step collects it.
  EXPECT_EQ(active(), 2u);
  EXPECT_FALSE(script_list_call(&context, "on_other"));
  EXPECT_TRUE(script_list_call_number(&context, "on_hit", 9));
  // With one number passed, y is nil for a: "a9nil" and then "c9" are appended. The first thread
  // of a still waits, so this call runs on another one.
  EXPECT_EQ(eval("log"), "a45c4a9nilc9");
  EXPECT_TRUE(script_list_remove(&context, b));
  EXPECT_FALSE(script_list_remove(&context, b));
  // Two listeners, a and c, are left here, so the 1 is not a count of what was released.
  EXPECT_EQ(script_list_release_all(&context), 1);
  EXPECT_TRUE(context.listeners.empty());
  EXPECT_FALSE(script_list_call(&context, "on_hit"));
}

TEST_F(ScriptHostTest, AListenerAddedDuringTheWalkIsCalledInTheSameWalk) {
  // The method appends a second listener through the game's own add.
  ASSERT_EQ(run("count = 0 second = {go = function() count = count + 10 end} "
                "first = {go = function() count = count + 1 add_second() end}"),
            "");
  // A lua_CFunction cannot carry a capture, so the context reaches the lambda through a static
  // pointer.
  static ScriptContext* g_context;
  g_context = &context;
  lua_pushcfunction(L(), [](lua_State* s) -> int {
    lua_getglobal(s, "second");
    script_list_add(g_context, ScriptRef{script_host_from_state(s), luaL_ref(s, LUA_REGISTRYINDEX)});
    return 0;
  });
  lua_setglobal(L(), "add_second");
  lua_getglobal(L(), "first");
  script_list_add(&context, ScriptRef{context.host, luaL_ref(L(), LUA_REGISTRYINDEX)});
  EXPECT_TRUE(script_list_call(&context, "go"));
  // 1 from first plus 10 from second. The walk has to notice that the list grew during a call;
  // with a length taken at the beginning the count would be 1.
  EXPECT_EQ(eval("count"), "11");
}

TEST_F(ScriptHostTest, WithEveryThreadBusyTheWalkStillCountsItsAttempts) {
  ASSERT_EQ(run("calls = 0 function hold() wait(100) end listener = {go = function() calls = calls + 1 end}"), "");
  // No step follows, so the waiting threads keep the whole pool occupied.
  for (uint32_t i = 0; i < kScriptThreadCount; ++i) start("hold");
  lua_getglobal(L(), "listener");
  script_list_add(&context, ScriptRef{context.host, luaL_ref(L(), LUA_REGISTRYINDEX)});
  // True means that a listener had the method, not that it ran: calls stays 0 because no thread
  // was free.
  EXPECT_TRUE(script_list_call(&context, "go"));
  EXPECT_EQ(eval("calls"), "0");
  EXPECT_FALSE(script_host_start_global(context.host, "hold"));
}

// Uses no fixture, because the fixture's context already has a host and this is about one that has
// none yet.
TEST(ScriptContextLife, ClosingWithoutAHostAndDestroyingTwiceDoNothing) {
  ScriptContext c;
  script_context_init(&c);
  script_context_close_host(&c);
  script_context_destroy(&c);
  script_context_destroy(&c);
  EXPECT_EQ(c.host, nullptr);
  EXPECT_EQ(linked_object_flag_get(&c), 0);
  script_context_step(&c, 0.1f);  // no host, no camera
  // A destroyed context can be created again. This makes its camera and publishes it in
  // script_camera, which the later destroy has to clear along with the field.
  script_context_create(&c);
  ASSERT_NE(c.camera, nullptr);
  EXPECT_EQ(script_camera, c.camera);
  script_context_close_host(&c);
  EXPECT_EQ(c.host, nullptr);
  script_context_destroy(&c);
  EXPECT_EQ(script_camera, nullptr);
  EXPECT_EQ(c.camera, nullptr);
}

}  // namespace
}  // namespace vantor
