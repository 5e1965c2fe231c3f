// Script files: the runner that loads and runs one file on a Lua state, and
// the process-wide cache of every file read once, filled on demand and by a
// background preload of the title's script list. The cache is guarded by
// one lock; entries are only ever added and live until the process ends.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <lua.hpp>

namespace vantor {

// The bytes of one file exactly as read, under the path text that read it.
struct ScriptFileData {
  char* buffer = nullptr;
  uint32_t size = 0;
  std::string path;
};

class ScriptFileCache {
 public:
  ScriptFileCache() = default;
  ScriptFileCache(const ScriptFileCache&) = delete;
  ScriptFileCache& operator=(const ScriptFileCache&) = delete;
  // Frees every entry's buffer; nothing reads them after main.
  ~ScriptFileCache();

  std::mutex lock;
  // Keyed by string_hash31 of the path; paths sharing a key each keep their own entry.
  std::multimap<uint32_t, ScriptFileData> entries;
};

extern ScriptFileCache script_file_cache;

// Runs the file on L. The stack ends one slot higher: the chunk's first
// result after a run, the error message after a failed load or run, the
// chunk name when the file did not open (status 0 then, as for a run; found,
// when given, tells the two apart). Returns the Lua status; a precompiled
// chunk is refused as a syntax error. A failed load or run is logged.
int script_file_run(lua_State* L, const char* path, bool* found = nullptr);

// Compiles the bytes as one chunk (pushing it, or the error message):
// lua_load's status, a precompiled chunk refused as a syntax error.
int script_chunk_load(lua_State* L, const char* buffer, size_t size, const char* chunk_name);

struct ScriptBufferReader {
  const char* buffer;
  size_t remaining;
};
const char* script_buffer_reader(lua_State* L, void* state, size_t* size);

// The preload's work function (work-queue thread) and completion (main thread).
void script_file_preload(void* argument);
void script_preload_done(void* argument);
// Posts the preload to the background work queue; nothing without a queue.
void script_file_preload_post();

// Frees every entry: the start-up table's exit thunk, so that a later title
// run in the same process reads its own data root's files.
void script_file_cache_clear();

// The cached entry of the path, or null (tests and diagnostics).
const ScriptFileData* script_file_cache_find(const char* path);
size_t script_file_cache_size();

// Small entry points reached only through the title's data.
struct ScriptTableRecord {
  uint16_t a;
  uint16_t b;
  uint32_t c;
  uint8_t d;
  uint8_t e;
  uint8_t f;
};
struct FlagWords {
  uint8_t flag;
  uint32_t words[3];
};
ScriptTableRecord* small_record_init(ScriptTableRecord* record, uint16_t a, uint16_t b, uint32_t c, uint8_t d,
                                     uint8_t e, uint8_t f);
FlagWords* flag_words_clear(FlagWords* record);
FlagWords* flag_words_clear_alt(FlagWords* record);
int callback_return_true();
void callback_do_nothing();

}  // namespace vantor
