#include "script/host/script_host.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <spdlog/spdlog.h>

#include "platform/bytes/byte_order.h"
#include "platform/system/service_registry.h"
#include "script/constants.h"
#include "script/host/script_errors.h"
#include "script/host/script_files.h"
#include "script/host/script_libraries.h"
#include "script/script_game.h"

namespace vantor {

namespace sk = script_constants;

namespace {

struct NamedOpener {
  const char* name;
  lua_CFunction opener;
};

// The standard libraries a play's state has: base (with the coroutine
// functions), table, string, math and debug.
constexpr NamedOpener kStandardLibraries[] = {
    {"", luaopen_base},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_DBLIBNAME, luaopen_debug},
    {nullptr, nullptr},
};

// The host's own functions, registered as plain globals.
constexpr NamedOpener kHostFunctions[] = {
    {sk::kWaitFunction, script_lib_wait},
    {sk::kThreadStartFunction, script_lib_thread_start},
    {sk::kThreadHoldFunction, script_lib_thread_hold},
    {sk::kThreadUnholdFunction, script_lib_thread_unhold},
    {sk::kThreadEndFunction, script_lib_thread_end},
    {sk::kThreadSetNameFunction, script_lib_thread_set_name},
    {sk::kRunFileFunction, script_lib_run_file},
    {sk::kDumpStackFunction, script_lib_dump_stack},
    {sk::kDumpHostStackFunction, script_lib_dump_host_stack},
    {nullptr, nullptr},
};

// The registry keys of the protected field lookup's function and of the
// host that opened the state (out of a script's reach: the debug library
// has no way to the registry).
char g_field_lookup_key;
char g_own_host_key;

// t[name] with the name as text: a script that finds this function on its
// stack can do no more with it than index a table.
int field_lookup(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

void open_std_libs(ScriptHost* host, const NamedOpener* table) {
  lua_State* L = host->state;
  for (const NamedOpener* e = table; e->opener != nullptr; ++e) {
    lua_pushcclosure(L, e->opener, 0);
    lua_pushstring(L, e->name);
    lua_call(L, 1, 0);
    lua_settop(L, 0);
  }
}

void register_globals(ScriptHost* host, const NamedOpener* table) {
  lua_State* L = host->state;
  for (const NamedOpener* e = table; e->opener != nullptr; ++e) {
    lua_pushcclosure(L, e->opener, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, e->name);
  }
}

}  // namespace

bool script_get_field_protected(lua_State* L, int index, const char* name) {
  const ScriptHostWork work(L);
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  lua_pushlightuserdata(L, &g_field_lookup_key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_type(L, -1) != LUA_TFUNCTION) {
    lua_settop(L, -2);
    lua_pushnil(L);
    return true;
  }
  lua_pushvalue(L, index);
  lua_pushstring(L, name);
  int status;
  {
    const ScriptRun run(L);
    status = lua_pcall(L, 2, 1, 0);
  }
  if (status == 0) return true;
  // A metamethod that failed (or ran too long) is the script's failure.
  script_error_report(L, status, -1, nullptr, nullptr, script_host_of(L));
  lua_settop(L, -2);
  lua_pushnil(L);
  return false;
}

int script_panic(lua_State*) { return 0; }

void script_global_set_pointer(lua_State* L, void* pointer, const char* name) {
  lua_pushlightuserdata(L, pointer);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void* script_global_get_pointer(lua_State* L, const char* name) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  void* p = lua_touserdata(L, -1);
  lua_settop(L, -2);
  return p;
}

void script_global_clear(lua_State* L, const char* name) {
  lua_pushnil(L);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void script_stack_dump(lua_State* L) {
  for (int i = lua_gettop(L); i >= 1; --i) (void)lua_type(L, i);
}

ScriptHost* script_host_construct(ScriptHost* host) {
  host->state = nullptr;
  host->open = 0;
  host->pool = nullptr;
  host->reported_errors.clear();
  host->limits = ScriptLimits{};
  host->play_failed = 0;
  return host;
}

bool script_host_open(ScriptHost* host) {
  static uint32_t opened = 0;
  host->generation = ++opened;
  host->limits = ScriptLimits{};
  host->limits.ceiling = sk::kStateMemoryCeiling;
  host->limits.budget = sk::kRunInstructionBudget;
  host->limits.time_bound = sk::kRunTimeBound;
  host->state = lua_newstate(script_alloc, &host->limits);
  if (host->state == nullptr) return false;
  lua_State* L = host->state;
  lua_gc(L, LUA_GCSETPAUSE, sk::kGcPause);
  lua_gc(L, LUA_GCSETSTEPMUL, sk::kGcStepMultiplier);
  host->pool = new (std::nothrow) ScriptThreadPool;
  if (host->pool == nullptr) return false;
  script_pool_construct(host->pool, L);
  if (!script_pool_init(host->pool)) return false;
  lua_atpanic(L, script_panic);
  open_std_libs(host, kStandardLibraries);
  script_restrict_libraries(L);
  lua_pushlightuserdata(L, &g_field_lookup_key);
  lua_pushcclosure(L, field_lookup, 0);
  lua_rawset(L, LUA_REGISTRYINDEX);
  register_globals(host, kHostFunctions);
  lua_pushlightuserdata(L, &g_own_host_key);
  lua_pushlightuserdata(L, host);
  lua_rawset(L, LUA_REGISTRYINDEX);
  host->open = 1;
  script_global_set_pointer(L, host, sk::kHostGlobal);
  return true;
}

void script_host_close(ScriptHost* host) {
  if (host->pool != nullptr) {
    script_pool_clear(host->pool);
    script_pool_destroy(host->pool);
    delete host->pool;
    host->pool = nullptr;
  }
  if (host->state != nullptr) {
    lua_close(host->state);
    host->state = nullptr;
  }
  host->open = 0;
}

void script_host_destroy(ScriptHost* host) {
  if (host->pool != nullptr) script_host_close(host);
}

bool script_file_path(char* out, size_t size, const char* path) {
  if (size > 0) out[0] = '\0';
  if (path == nullptr) return false;
  const size_t prefix = sizeof(sk::kScriptPrefix) - 1;
  char edited[sk::kPathBufferSize];
  // The path and the extension must fit the working buffer together.
  if (std::strlen(path) + sizeof(sk::kScriptExtension) >= sizeof edited) return false;
  if (!path_replace_extension(edited, sizeof edited, path, sk::kScriptExtension) && edited[0] == '\0' &&
      path[0] != '\0')
    return false;
  if (prefix + std::strlen(edited) + 1 > size) return false;
  std::memcpy(out, sk::kScriptPrefix, prefix);
  std::memcpy(out + prefix, edited, std::strlen(edited) + 1);
  return true;
}

namespace {

// What a run of a file came to: whether it was there, and the runner's status.
struct FileRun {
  bool found = false;
  int status = 0;
};

// script_host_run_file.
FileRun run_file(ScriptHost* host, const char* path, uint8_t as_thread) {
  FileRun out;
  char full[sizeof(sk::kScriptPrefix) + sk::kPathBufferSize];
  if (host == nullptr || host->open == 0 || !script_file_path(full, sizeof full, path)) return out;
  if (as_thread != 0) {
    ScriptThread* t = script_host_acquire_thread(host, sk::kLoaderThreadName);
    if (t == nullptr) return out;
    t->run_state = kThreadRunning;
    out.status = script_file_run(t->thread, full, &out.found);
    if (t->run_state == kThreadRunning) t->run_state = kThreadFinished;
  } else {
    // The runner's extra slot goes, so repeated runs cannot grow the stack.
    const int top = lua_gettop(host->state);
    out.status = script_file_run(host->state, full, &out.found);
    lua_settop(host->state, top);
  }
  return out;
}

// script_host_start_global; a failure of a watched thread fails the play,
// also one of the lookup of its function.
bool start_global(ScriptHost* host, const char* name, bool watched) {
  if (host == nullptr || host->open == 0 || name == nullptr) return false;
  lua_State* L = host->state;
  const bool looked_up = script_get_field_protected(L, LUA_GLOBALSINDEX, name);
  const int type = lua_type(L, -1);
  lua_settop(L, -2);
  if (!looked_up && watched) host->play_failed = 1;
  if (type != LUA_TFUNCTION) return false;
  ScriptThread* t = script_host_acquire_thread(host, name);
  if (t == nullptr) return false;
  t->watched = watched ? 1 : 0;
  script_thread_start_global(t, name);
  return true;
}

// Nothing but blanks: a file the play runs for nothing.
bool blank(const ScriptFileData* data) {
  for (uint32_t i = 0; i < data->size; ++i)
    if (!std::isspace(static_cast<unsigned char>(data->buffer[i]))) return false;
  return true;
}

}  // namespace

uint8_t script_host_run_file(ScriptHost* host, const char* path, uint8_t as_thread) {
  (void)run_file(host, path, as_thread);
  return 1;
}

bool script_host_start_global(ScriptHost* host, const char* name) { return start_global(host, name, false); }

ScriptHost* script_host_of(lua_State* state) {
  if (state == nullptr) return nullptr;
  lua_pushlightuserdata(state, &g_own_host_key);
  lua_rawget(state, LUA_REGISTRYINDEX);
  auto* host = static_cast<ScriptHost*>(lua_touserdata(state, -1));
  lua_settop(state, -2);
  return host;
}

ScriptHost* script_host_from_state(lua_State* state) {
  ScriptHost* own = script_host_of(state);
  if (own == nullptr) return nullptr;
  // Read raw: a metamethod of the script's on the globals would run here,
  // where no protected call may be.
  lua_pushstring(state, sk::kHostGlobal);
  lua_rawget(state, LUA_GLOBALSINDEX);
  void* published = lua_touserdata(state, -1);
  lua_settop(state, -2);
  // A script that put something else there reaches no host.
  return published == own ? own : nullptr;
}

int script_open_library(ScriptHost* host, const ScriptLibraryDescriptor* descriptor) {
  lua_State* L = host->state;
  descriptor->opener(L);
  lua_settop(L, 0);
  return 1;
}

void script_collect_garbage(ScriptHost* host) {
  if (host != nullptr && host->state != nullptr) lua_gc(host->state, LUA_GCCOLLECT, 0);
}

void script_context_init(ScriptContext* c) {
  c->host = nullptr;
  std::vector<ScriptRef>().swap(c->listeners);
  c->camera = nullptr;
}

void script_context_create(ScriptContext* c) {
  c->host = new (std::nothrow) ScriptHost;
  if (c->host != nullptr) {
    script_host_construct(c->host);
    if (script_host_open(c->host)) {
      open_game_library(c->host);
      script_camera_library_register(c->host);
    }
  }
  service_registry_set(script_service_slot, c->host);
  c->camera = new (std::nothrow) ScriptCamera;
  if (c->camera != nullptr) script_camera_init(c->camera);
  c->script_clock = 0.0f;
  c->last_step = 0.0f;
}

void script_context_run_file(ScriptContext* c, const char* path) {
  const FileRun run = run_file(c->host, path, 1);
  char full[sizeof(sk::kScriptPrefix) + sk::kPathBufferSize];
  const bool named = script_file_path(full, sizeof full, path);
  const char* item = path != nullptr ? path : "";
  if (!run.found) {
    spdlog::warn("play: no script {} for the item {}: the play starts without its script",
                 named ? full : sk::kErrorUnnamedScript, item);
    return;
  }
  // The runner logged the failure itself.
  if (run.status != 0) {
    c->host->play_failed = 1;
    return;
  }
  // An empty script gives the play nothing that ends it: the player is told,
  // as for a script that did not load.
  const ScriptFileData* data = named ? script_file_cache_find(full) : nullptr;
  if (data != nullptr && blank(data)) {
    spdlog::warn("play: the script {} for the item {} is empty: the play cannot go on", full, item);
    c->host->play_failed = 1;
  }
}

void script_context_start_entry(ScriptContext* c) { (void)start_global(c->host, sk::kEntryFunction, true); }

uint8_t script_context_failed(const ScriptContext* c) {
  return c != nullptr && c->host != nullptr ? c->host->play_failed : 0;
}

void script_context_notify(ScriptContext* c) { script_list_call(c, sk::kListenerBeginMethod); }

void script_context_step(ScriptContext* c, float step) {
  ScriptGameServices& game = script_game_services();
  if (game.play_is_suspended(1) == 0) {
    if (c->camera != nullptr && c->camera->active != 0) {
      c->script_clock = float(step + c->script_clock);
      c->last_step = step;
    }
    script_host_step_threads(c->host, step);
  }
  if (c->camera != nullptr) game.script_camera_step(c->camera, step);
}

uint8_t linked_object_flag_get(const ScriptContext* c) { return c->camera != nullptr ? c->camera->active : 0; }

void script_context_close_host(ScriptContext* c) {
  if (c->host == nullptr) return;
  script_host_close(c->host);
  script_host_destroy(c->host);
  // Nobody may find the freed host in its slot.
  if (service_registry_get(script_service_slot) == c->host) service_registry_set(script_service_slot, nullptr);
  delete c->host;
  c->host = nullptr;
}

void script_context_destroy(ScriptContext* c) {
  if (c->camera != nullptr) {
    script_camera_clear_current();
    delete c->camera;
    c->camera = nullptr;
  }
  std::vector<ScriptRef>().swap(c->listeners);  // the state that held them is closed
}

void script_context_reset(ScriptContext* c) {
  script_list_release_all(c);
  script_host_release_threads(c->host);
  c->script_clock = 0.0f;
  c->last_step = 0.0f;
}

}  // namespace vantor
