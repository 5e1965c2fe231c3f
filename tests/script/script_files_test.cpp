// The script file runner and its cache: statuses and the stack effect, cache
// hits, misses retried, refused contents, and the preload of the list.
#include <filesystem>
#include <string>

#include "core/objects/hashes.h"
#include "script/constants.h"
#include "script/host/script_files.h"
#include "script/preload_list.h"
#include "script_file_fixture.h"
#include "support/log_capture.h"
#include "script_fixture.h"

namespace vantor {
namespace {

namespace sk = script_constants;

// Drives script_file_run on files in a temporary search root and judges it by the status, the one
// value left on the Lua stack and what script_file_cache_find then reports. The fixture tests
// write a file through root and run it by its game path; several then remove or rewrite it on
// disk, so that a cached answer can be told from a new read. The two plain tests at the end call
// small functions directly, without a Lua state or files.
class ScriptFiles : public test::ScriptContextTest {
 protected:
  // Runs the file on the main state: the status and what the one extra slot holds.
  std::pair<int, std::string> run_file(const char* path) {
    const int top = lua_gettop(L());
    const int status = script_file_run(L(), path);
    EXPECT_EQ(lua_gettop(L()), top + 1) << path;
    const char* text = lua_tostring(L(), -1);
    // A value that is neither string nor number gives a null text and is shown by its type name.
    // The text is copied here because the pointer is only good while the slot stays on the stack.
    std::string value = lua_isnil(L(), -1) ? "nil" : (text ? text : luaL_typename(L(), -1));
    lua_settop(L(), top);
    return {status, value};
  }

  // Constructed before SetUp creates the Lua state and destroyed after TearDown closes it, so the
  // cache is cleared outside the state's life.
  test::ScriptFilesRoot root;
};

TEST_F(ScriptFiles, StatusesAndTheOneSlotLeftOnTheStack) {
  // Two values are returned but one slot is checked: the first is kept and the second dropped.
  root.write("f\\runs.lua", "ran = (ran or 0) + 1 return 'first', 'second'");
  root.write("f\\nothing.lua", "local x = 1");
  root.write("f\\syntax.lua", "function broken(");
  root.write("f\\fails.lua", "error('stopped here')");
  root.write("f\\empty.lua", "");
  const struct {
    const char* path;
    int status;
    std::string slot;  // a prefix of what the slot holds
  } cases[] = {
      {"f\\runs.lua", 0, "first"},
      {"f\\nothing.lua", 0, "nil"},
      {"f\\syntax.lua", LUA_ERRSYNTAX, "f\\syntax.lua:1:"},
      {"f\\fails.lua", LUA_ERRRUN, "f\\fails.lua:1: stopped here"},
      {"f\\empty.lua", 0, "nil"},
      {"f\\missing.lua", 0, "@f\\missing.lua"},  // the chunk name stays
  };
  for (const auto& c : cases) {
    const auto [status, slot] = run_file(c.path);
    EXPECT_EQ(status, c.status) << c.path;
    // Only the prefix is compared, as Lua's own wording follows the position in a syntax message.
    EXPECT_EQ(slot.substr(0, c.slot.size()), c.slot) << c.path << ": " << slot;
  }
  EXPECT_NE(script_file_cache_find("f\\empty.lua"), nullptr);  // cached as an empty chunk
  EXPECT_EQ(script_file_cache_find("f\\empty.lua")->size, 0u);
  EXPECT_EQ(script_file_cache_find("f\\missing.lua"), nullptr);
}

TEST_F(ScriptFiles, AFileIsReadOnceAndAMissingOneIsTriedAgain) {
  root.write("g\\once.lua", "return 'from disk'");
  EXPECT_EQ(run_file("g\\once.lua").second, "from disk");
  // With the file gone from disk, the next run can only get its text from the cache.
  root.remove("g\\once.lua");
  EXPECT_EQ(run_file("g\\once.lua").second, "from disk");
  root.write("g\\syntax.lua", "x = = 1");
  EXPECT_EQ(run_file("g\\syntax.lua").first, LUA_ERRSYNTAX);
  root.remove("g\\syntax.lua");
  EXPECT_EQ(run_file("g\\syntax.lua").first, LUA_ERRSYNTAX);  // from the cache
  // A miss leaves no entry behind, so the file written next is found by the following run.
  EXPECT_EQ(run_file("g\\late.lua").second, "@g\\late.lua");
  root.write("g\\late.lua", "return 'arrived'");
  EXPECT_EQ(run_file("g\\late.lua").second, "arrived");
}

TEST_F(ScriptFiles, PathsSharingAKeyKeepTheirOwnContents) {
  // The paths differ in two letters: with a factor of 31, "Aa" gives 65 * 31 + 97 = 2112 and "BB"
  // gives 66 * 31 + 66 = 2112. Without equal keys the test would prove nothing.
  ASSERT_EQ(string_hash31("h\\Aa.lua"), string_hash31("h\\BB.lua"));
  root.write("h\\Aa.lua", "return 'Aa'");
  root.write("h\\BB.lua", "return 'BB'");
  EXPECT_EQ(run_file("h\\Aa.lua").second, "Aa");
  EXPECT_EQ(run_file("h\\BB.lua").second, "BB");
  EXPECT_EQ(run_file("h\\Aa.lua").second, "Aa");
}

TEST_F(ScriptFiles, PrecompiledChunksAreRefusedAsSyntaxErrors) {
  // A real precompiled chunk, as string.dump writes it.
  ASSERT_EQ(run("chunk = string.dump(function() return 'compiled' end)"), "");
  lua_getglobal(L(), "chunk");
  size_t n = 0;
  const char* bytes = lua_tolstring(L(), -1, &n);
  // Copied by length, since a compiled chunk holds zero bytes, and before the stack is emptied,
  // since Lua owns the bytes.
  root.write("i\\compiled.lua", std::string(bytes, n));
  lua_settop(L(), 0);
  const auto [status, slot] = run_file("i\\compiled.lua");
  EXPECT_EQ(status, LUA_ERRSYNTAX);
  EXPECT_NE(slot.find("precompiled chunks are not accepted"), std::string::npos) << slot;
}

TEST_F(ScriptFiles, AShortReadIsANotOpenedFile) {
  // sysfs reports 4096 bytes for an attribute and reads a few.
  const char* attribute = "/sys/devices/system/cpu/online";
  if (!std::filesystem::exists(attribute)) GTEST_SKIP() << "no " << attribute;
  // Needs no removal here: the destructor of root drops every search root.
  search_root_add("/sys/devices/system/cpu/");
  const auto [status, slot] = run_file("online");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(slot, "@online");
  EXPECT_EQ(script_file_cache_find("online"), nullptr);
}

// 16u << 20 is 16777216, so the file is one byte over the limit at 16777217.
TEST_F(ScriptFiles, AFilePastTheLimitIsRefusedUnreadLikeAMissingOneWithALine) {
  // Sparse: the test writes a few bytes and the file claims the rest.
  std::filesystem::resize_file(root.write("f\\huge.lua", "ran_huge = 1"), (16u << 20) + 1);
  LogCapture log;
  const auto [status, slot] = run_file("f\\huge.lua");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(slot, "@f\\huge.lua");
  EXPECT_EQ(script_file_cache_find("f\\huge.lua"), nullptr);
  const std::string logged = log.take();
  EXPECT_NE(logged.find("script f\\huge.lua: 16777217 bytes is more than the 16777216"), std::string::npos) << logged;
}

TEST_F(ScriptFiles, ThePreloadReadsTheListAndAPathWithSlashesMissesIt) {
  root.write("scripts\\sample_play.lua", "return 'preloaded'");
  root.write("scripts\\two_values.lua", "return 1, 2");
  script_file_preload(nullptr);
  script_preload_done(nullptr);
  const ScriptFileData* entry = script_file_cache_find("scripts\\sample_play.lua");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::string(entry->buffer, entry->size), "return 'preloaded'");
  EXPECT_NE(script_file_cache_find("scripts\\two_values.lua"), nullptr);
  EXPECT_EQ(script_file_cache_find(kScriptPreloadMissing), nullptr);
  root.remove("scripts\\sample_play.lua");
  EXPECT_EQ(run_file("scripts\\sample_play.lua").second, "preloaded");
  // The same file under '/' is another text: read again, a second entry.
  EXPECT_EQ(run_file("scripts/sample_play.lua").second, "@scripts/sample_play.lua");
  // The '/' path was a miss and now reads the new text, while the '\' path keeps its older entry:
  // two texts for one file until the cache is cleared.
  root.write("scripts\\sample_play.lua", "return 'read again'");
  EXPECT_EQ(run_file("scripts/sample_play.lua").second, "read again");
  EXPECT_EQ(run_file("scripts\\sample_play.lua").second, "preloaded");
  script_file_preload_post();  // no work queue: nothing posted
  // Emptied, as at exit, the cache reads each file again.
  script_file_cache_clear();
  EXPECT_EQ(script_file_cache_size(), 0u);
  EXPECT_EQ(run_file("scripts\\sample_play.lua").second, "read again");
}

TEST(ScriptFileReader, HandsTheWholeBufferOverOnceWithoutChangingIt) {
  const char text[] = "abc";
  ScriptBufferReader reader{text, 3};
  size_t size = 0;
  // Compares pointers, not characters: the reader must hand over the caller's own buffer. The null
  // on the next call is how a Lua reader signals the end of the chunk.
  EXPECT_EQ(script_buffer_reader(nullptr, &reader, &size), text);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(script_buffer_reader(nullptr, &reader, &size), nullptr);
}

TEST(ScriptSmallEntryPoints, StoreAndClearTheirFields) {
  ScriptTableRecord r{};
  EXPECT_EQ(small_record_init(&r, 1, 2, 3, 4, 5, 6), &r);
  EXPECT_EQ(r.c, 3u);
  EXPECT_EQ(r.f, 6);
  FlagWords w{1, {2, 3, 4}};
  EXPECT_EQ(flag_words_clear(&w), &w);
  EXPECT_EQ(w.flag + w.words[0] + w.words[1] + w.words[2], 0u);
  w.words[2] = 9;
  EXPECT_EQ(flag_words_clear_alt(&w)->words[2], 0u);
  EXPECT_EQ(callback_return_true(), 1);
  callback_do_nothing();
}

}  // namespace
}  // namespace vantor
