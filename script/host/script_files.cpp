#include "script/host/script_files.h"

#include <cstring>
#include <string>

#include <spdlog/spdlog.h>

#include "core/objects/hashes.h"
#include "platform/system/file_layer.h"
#include "platform/threads/work_queue.h"
#include "script/constants.h"
#include "script/host/script_errors.h"
#include "script/host/script_host.h"
#include "script/host/script_limits.h"
#include "script/preload_list.h"

namespace vantor {

namespace sk = script_constants;

ScriptFileCache script_file_cache;

ScriptFileCache::~ScriptFileCache() {
  for (auto& [key, data] : entries) delete[] data.buffer;
}

namespace {

// Reads the whole file found under the path. False, with nothing kept, when
// it does not open, is too large, cannot be given a buffer or reads short.
bool read_file(const char* path, char** buffer, uint32_t* size) {
  *buffer = nullptr;
  *size = 0;
  WholeFile whole = file_read_whole(path, sk::kScriptFileLimit);
  if (whole.result == WholeFile::Result::kTooLarge)
    spdlog::warn("script {}: {} bytes is more than the {} a script may have", path, whole.size, sk::kScriptFileLimit);
  if (!whole.whole()) return false;
  *buffer = whole.bytes.release();
  *size = whole.got;
  return true;
}

// Caller holds the lock.
const ScriptFileData* find_locked(uint32_t key, const char* path) {
  const auto [first, last] = script_file_cache.entries.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second.path == path) return &it->second;
  return nullptr;
}

// Keeps the read buffer under the path unless another read got there first,
// whose entry then stands; the result is the entry of the path. Null when
// the entry could not be made (the buffer is freed then).
const ScriptFileData* insert(const char* path, char* buffer, uint32_t size) {
  const uint32_t key = string_hash31(path);
  std::lock_guard<std::mutex> hold(script_file_cache.lock);
  if (const ScriptFileData* found = find_locked(key, path)) {
    delete[] buffer;
    return found;
  }
  try {
    auto it = script_file_cache.entries.emplace(key, ScriptFileData{buffer, size, path});
    return &it->second;
  } catch (...) {
    delete[] buffer;
    return nullptr;
  }
}

}  // namespace

const ScriptFileData* script_file_cache_find(const char* path) {
  if (path == nullptr) return nullptr;
  const uint32_t key = string_hash31(path);
  std::lock_guard<std::mutex> hold(script_file_cache.lock);
  return find_locked(key, path);
}

void script_file_cache_clear() {
  std::lock_guard<std::mutex> hold(script_file_cache.lock);
  for (auto& [key, data] : script_file_cache.entries) delete[] data.buffer;
  script_file_cache.entries.clear();
}

size_t script_file_cache_size() {
  std::lock_guard<std::mutex> hold(script_file_cache.lock);
  return script_file_cache.entries.size();
}

const char* script_buffer_reader(lua_State*, void* state, size_t* size) {
  auto* reader = static_cast<ScriptBufferReader*>(state);
  if (reader->remaining == 0) return nullptr;
  *size = reader->remaining;
  reader->remaining = 0;
  return reader->buffer;
}

int script_chunk_load(lua_State* L, const char* buffer, size_t size, const char* chunk_name) {
  if (size > 0 && buffer[0] == sk::kBinaryChunkSignature) {
    // Lua 5.1 does not verify precompiled code; scripts are text.
    lua_pushfstring(L, sk::kBinaryChunkMessage, chunk_name);
    return LUA_ERRSYNTAX;
  }
  ScriptBufferReader reader{buffer, size};
  return lua_load(L, script_buffer_reader, &reader, chunk_name);
}

int script_file_run(lua_State* L, const char* path, bool* found) {
  const ScriptHostWork work(L);
  const int top = lua_gettop(L);
  lua_pushfstring(L, sk::kChunkNameFormat, path);
  const ScriptFileData* data = path != nullptr ? script_file_cache_find(path) : nullptr;
  if (data == nullptr && path != nullptr) {
    char* buffer = nullptr;
    uint32_t size = 0;
    if (read_file(path, &buffer, &size)) data = insert(path, buffer, size);
  }
  if (found != nullptr) *found = data != nullptr;
  if (data == nullptr) return 0;  // the chunk name stays
  int status;
  {
    // Compiling counts towards the memory ceiling too.
    const ScriptRun run(L);
    status = script_chunk_load(L, data->buffer, data->size, lua_tolstring(L, -1, nullptr));
    if (status == 0) {
      // The handler names the place of an error whose message does not.
      lua_pushcclosure(L, script_error_handler, 0);
      lua_insert(L, top + 2);
      status = lua_pcall(L, 0, 1, top + 2);
      lua_remove(L, top + 2);
    }
  }
  if (status != 0) script_error_report(L, status, -1, path, nullptr, script_host_of(L));
  lua_remove(L, top + 1);
  return status;
}

void script_file_preload(void*) {
  for (const char* entry : kScriptPreloadList) {
    std::string path;
    try {
      path = std::string(entry) + kScriptPreloadSuffix;
    } catch (...) {
      continue;
    }
    for (char& c : path)
      if (c == '/') c = '\\';
    char* buffer = nullptr;
    uint32_t size = 0;
    if (!read_file(path.c_str(), &buffer, &size)) continue;
    (void)insert(path.c_str(), buffer, size);
  }
}

void script_preload_done(void*) {}

void script_file_preload_post() {
  if (work_queue_holder == nullptr || work_queue_holder->queue == nullptr) return;
  WorkItem item;
  work_item_set(item, script_file_preload, script_preload_done, nullptr, 0);
  work_queue_post(work_queue_holder, &item);
}

ScriptTableRecord* small_record_init(ScriptTableRecord* r, uint16_t a, uint16_t b, uint32_t c, uint8_t d, uint8_t e,
                                     uint8_t f) {
  r->a = a;
  r->b = b;
  r->c = c;
  r->d = d;
  r->e = e;
  r->f = f;
  return r;
}

FlagWords* flag_words_clear(FlagWords* r) {
  r->flag = 0;
  r->words[0] = r->words[1] = r->words[2] = 0;
  return r;
}

FlagWords* flag_words_clear_alt(FlagWords* r) { return flag_words_clear(r); }

int callback_return_true() { return 1; }
void callback_do_nothing() {}

}  // namespace vantor
