// The preload on the work-queue thread while the main thread runs script
// files through the same cache: every list file ends up cached once, with
// its own contents, and the lock keeps the two apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include <lua.hpp>

#include "platform/threads/work_queue.h"
#include "script/host/script_files.h"
#include "script/preload_list.h"
#include "script_file_fixture.h"

namespace vantor {
namespace {

std::string contents_of(const std::string& path) { return "return [[" + path + "]]"; }

TEST(ScriptPreloadThreads, RunsOnTheWorkQueueBesideTheMainThreadsRuns) {
  // Nothing another test cached stands in for the files written here.
  script_file_cache_clear();
  test::ScriptFilesRoot root;
  for (const char* entry : kScriptPreloadList) {
    const std::string path = std::string(entry) + kScriptPreloadSuffix;
    if (path != std::string(kScriptPreloadMissing) + kScriptPreloadSuffix) root.write(path, contents_of(path));
  }
  WorkQueueHolder holder;
  work_queue_start(&holder);
  WorkQueueHolder* saved = work_queue_holder;
  work_queue_holder = &holder;
  script_file_preload_post();
  work_queue_holder = saved;

  // Meanwhile the main thread runs list files from the back, where the
  // preload gets last.
  lua_State* L = luaL_newstate();
  for (int i = kScriptPreloadCount - 1; i >= kScriptPreloadCount - 20; --i) {
    const std::string path = std::string(kScriptPreloadList[i]) + kScriptPreloadSuffix;
    ASSERT_EQ(script_file_run(L, path.c_str()), 0) << path;
    EXPECT_EQ(std::string(lua_tostring(L, -1)), path);
    lua_settop(L, 0);
  }
  lua_close(L);

  work_queue_wait_idle(&holder);
  work_queue_stop(&holder);
  for (const char* entry : kScriptPreloadList) {
    const std::string path = std::string(entry) + kScriptPreloadSuffix;
    const ScriptFileData* data = script_file_cache_find(path.c_str());
    if (std::string(entry) == kScriptPreloadMissing) {
      EXPECT_EQ(data, nullptr);
      continue;
    }
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(std::string(data->buffer, data->size), contents_of(path));
  }
}

}  // namespace
}  // namespace vantor
