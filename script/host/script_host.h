// The scripting of one play: the ScriptHost (the Lua state and its pool of
// script threads) and the ScriptContext that game flow owns (the host, the
// listener objects, the script camera record and the script clock), with
// the state's construction, running the play's file, the per-step update
// and the teardown. Main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/bases/script_camera.h"
#include "script/host/script_limits.h"
#include "script/host/script_threads.h"

namespace vantor {

struct ScriptHost {
  lua_State* state = nullptr;
  uint8_t open = 0;
  ScriptThreadPool* pool = nullptr;
  // Set at each open, different for every host the program opens.
  uint32_t generation = 0;
  // The error lines already logged for this play.
  std::set<std::string> reported_errors;
  // The state's instruction budget and memory ceiling (its allocator's data).
  ScriptLimits limits;
  // The play's script failed: its file did not load or run, or its main
  // function ended in an error.
  uint8_t play_failed = 0;
};

// A script table the game holds: a registry reference of the host's state.
struct ScriptRef {
  ScriptHost* host = nullptr;
  int32_t reference = LUA_NOREF;
  bool operator==(const ScriptRef&) const = default;
};

struct ScriptContext {
  ScriptHost* host = nullptr;
  std::vector<ScriptRef> listeners;
  ScriptCamera* camera = nullptr;
  float script_clock = 0.0f;  // play time while the camera's active byte is set
  float last_step = 0.0f;
  uint8_t spinner_hit_flag = 0;  // raised when a spinner dies by a hit
};

// A library opener as script_open_library takes it.
struct ScriptLibraryDescriptor {
  const char* name;
  lua_CFunction opener;
};

void script_context_init(ScriptContext* context);
void script_context_create(ScriptContext* context);
void script_context_run_file(ScriptContext* context, const char* path);
void script_context_start_entry(ScriptContext* context);
void script_context_notify(ScriptContext* context);
void script_context_step(ScriptContext* context, float step);
uint8_t linked_object_flag_get(const ScriptContext* context);
// 1 once the play's script failed (see ScriptHost::play_failed).
uint8_t script_context_failed(const ScriptContext* context);
void script_context_close_host(ScriptContext* context);
void script_context_destroy(ScriptContext* context);
void script_context_reset(ScriptContext* context);

ScriptHost* script_host_construct(ScriptHost* host);
bool script_host_open(ScriptHost* host);
void script_host_close(ScriptHost* host);
void script_host_destroy(ScriptHost* host);
uint8_t script_host_run_file(ScriptHost* host, const char* path, uint8_t as_thread);
bool script_host_start_global(ScriptHost* host, const char* name);
// The host published in the state's globals, when it is the host that
// opened the state; null otherwise (also when a script overwrote it).
ScriptHost* script_host_from_state(lua_State* state);
// The host that opened the state, as the host itself keeps it (out of a
// script's reach); null for a state no host opened.
ScriptHost* script_host_of(lua_State* state);
int script_open_library(ScriptHost* host, const ScriptLibraryDescriptor* descriptor);
void script_collect_garbage(ScriptHost* host);

// The state's allocator: its user data the state's limits (null: none).
void* script_alloc(void* user, void* block, size_t old_size, size_t new_size);
int script_panic(lua_State* state);

// The script path of a play's item: the folder prefix and the name with the
// text after its last '.' replaced by the script extension. False when it
// does not fit the working buffer (out then holds an empty text).
bool script_file_path(char* out, size_t size, const char* path);

void script_global_set_pointer(lua_State* L, void* pointer, const char* name);
void* script_global_get_pointer(lua_State* L, const char* name);
void script_global_clear(lua_State* L, const char* name);
void script_stack_dump(lua_State* L);

// Pushes t[name] for the table at the index (metamethods honoured) inside a
// protected call, so that a script's metamethod that fails cannot escape
// into the game: nil then, the failure logged as a script's, and false.
// Usable on any thread of a host's state.
bool script_get_field_protected(lua_State* L, int index, const char* name);

// Script objects and the listener list.
bool script_object_has_function(ScriptHost* host, const char* name, int32_t reference);
bool script_object_call(ScriptHost* host, const char* name, int32_t reference);
// Calls the referenced table's function with the table of argument (not
// the function's own table) as its one argument.
bool script_object_call_with(ScriptHost* host, const char* name, int32_t reference, int32_t argument);
bool script_object_call_int(ScriptHost* host, const char* name, int32_t reference, int32_t a);
bool script_object_call_int2(ScriptHost* host, const char* name, int32_t reference, int32_t a, int32_t b);
bool script_object_call_int_float(ScriptHost* host, const char* name, int32_t reference, int32_t a, double b);
bool script_ref_has_function(const ScriptRef& ref, const char* name);
bool script_ref_call(const ScriptRef& ref, const char* name);
bool script_ref_call_int(const ScriptRef& ref, const char* name, int32_t a);
bool script_ref_call_int2(const ScriptRef& ref, const char* name, int32_t a, int32_t b);
void script_ref_release(const ScriptRef& ref);
bool script_list_call(ScriptContext* context, const char* name);
bool script_list_call_number(ScriptContext* context, const char* name, int32_t a);
bool script_list_call_number2(ScriptContext* context, const char* name, int32_t a, int32_t b);
bool script_list_add(ScriptContext* context, const ScriptRef& ref);
bool script_list_remove(ScriptContext* context, const ScriptRef& ref);
int script_list_release_all(ScriptContext* context);

}  // namespace vantor
