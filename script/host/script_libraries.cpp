#include "script/host/script_libraries.h"

#include "script/constants.h"
#include "script/host/script_bounded_calls.h"
#include "script/host/script_host.h"
#include "script/script_game.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

int script_lib_wait(lua_State* L) {
  const float seconds = lua_gettop(L) == 1 ? float(lua_tonumber(L, 1)) : 0.0f;
  lua_pushnumber(L, sk::kWaitCommandSleep);
  lua_pushnumber(L, seconds);
  return lua_yield(L, 2);
}

namespace {

// Scripts name threads by their record index; anything else names none.
ScriptThread* thread_argument(lua_State* L) {
  return script_host_thread_by_index(script_host_from_state(L), script_to_int32(L, 1));
}

}  // namespace

int script_lib_thread_start(lua_State* L) {
  ScriptHost* host = script_host_from_state(L);
  if (lua_type(L, 1) == LUA_TFUNCTION) {
    ScriptThread* t = script_host_acquire_thread(host, sk::kFunctionThreadName);
    if (t == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    script_thread_start_moved(t, L);
    lua_pushnumber(L, t->index);
    return 1;
  }
  if (lua_isstring(L, 1)) {
    const char* name = lua_tolstring(L, 1, nullptr);
    ScriptThread* t = script_host_acquire_thread(host, name);
    if (t == nullptr) {
      lua_pushnil(L);
      return 1;
    }
    script_thread_start_global(t, name);
    // A nil global ran nothing: hand the slot back at the next collect.
    if (t->run_state == kThreadNew) script_thread_finish(t);
    lua_pushnumber(L, t->index);
    return 1;
  }
  lua_pushnil(L);
  return 1;
}

int script_lib_thread_hold(lua_State* L) {
  ScriptThread* t = lua_isnumber(L, 1) ? thread_argument(L) : nullptr;
  if (t != nullptr) t->hold = 1;
  lua_pushboolean(L, t != nullptr);
  return 1;
}

int script_lib_thread_unhold(lua_State* L) {
  ScriptThread* t = lua_isnumber(L, 1) ? thread_argument(L) : nullptr;
  if (t != nullptr) t->hold = 0;
  lua_pushboolean(L, t != nullptr);
  return 1;
}

int script_lib_thread_end(lua_State* L) {
  ScriptThread* t = lua_isnumber(L, 1) ? thread_argument(L) : nullptr;
  if (t != nullptr) script_thread_finish(t);
  lua_pushboolean(L, t != nullptr);
  return 1;
}

int script_lib_thread_set_name(lua_State* L) {
  ScriptThread* t = nullptr;
  if (lua_gettop(L) == 2 && lua_isnumber(L, 1) && lua_isstring(L, 2)) t = thread_argument(L);
  if (t != nullptr) script_thread_set_name(t, lua_tolstring(L, 2, nullptr));
  lua_pushboolean(L, t != nullptr);
  return 1;
}

int script_lib_run_file(lua_State* L) {
  if (!lua_isstring(L, 1)) {
    lua_pushnumber(L, sk::kRunFileNotText);
    return 1;
  }
  ScriptHost* host = script_host_from_state(L);
  const char* path = lua_tolstring(L, 1, nullptr);
  uint8_t as_thread = 1;
  if (lua_gettop(L) >= 2 && lua_type(L, 2) == LUA_TBOOLEAN) as_thread = lua_toboolean(L, 2) ? 1 : 0;
  lua_pushnumber(L, script_host_run_file(host, path, as_thread));
  return 1;
}

int script_lib_dump_stack(lua_State* L) {
  script_stack_dump(L);
  return 0;
}

int script_lib_dump_host_stack(lua_State* L) {
  script_host_dump_stack(script_host_from_state(L));
  return 0;
}

// The camera functions act on the current record; without one (its
// allocation failed) they do nothing.
int script_lib_camera_enable(lua_State* L) {
  if (ScriptCamera* c = script_camera) c->active = lua_toboolean(L, 1) ? 1 : 0;
  return 0;
}

int script_lib_camera_return(lua_State* L) {
  const float seconds = script_to_float(L, 1);
  if (ScriptCamera* c = script_camera) script_game_services().script_camera_return_to_game(c, seconds);
  return 0;
}

namespace {

// The point in the first three arguments, handed to the current camera.
int camera_point_call(lua_State* L, void (*apply)(ScriptCamera*, const Vec4*)) {
  const Vec4 v = script_to_vec4(L, 1);
  if (ScriptCamera* c = script_camera) apply(c, &v);
  return 0;
}

// The goal in the first three arguments, its seconds after it.
int camera_move_call(lua_State* L, void (*apply)(ScriptCamera*, const Vec4*, float)) {
  const Vec4 v = script_to_vec4(L, 1);
  const float seconds = script_to_float(L, 4);
  if (ScriptCamera* c = script_camera) apply(c, &v, seconds);
  return 0;
}

}  // namespace

int script_lib_camera_set_up(lua_State* L) { return camera_point_call(L, script_camera_set_up); }
int script_lib_camera_set_eye(lua_State* L) { return camera_point_call(L, script_camera_set_eye); }
int script_lib_camera_set_target(lua_State* L) { return camera_point_call(L, script_camera_set_target); }
int script_lib_camera_move_eye(lua_State* L) { return camera_move_call(L, script_camera_move_eye_to); }
int script_lib_camera_move_target(lua_State* L) { return camera_move_call(L, script_camera_move_target_to); }

namespace {

constexpr luaL_Reg kCameraFunctions[] = {
    {"enable", script_lib_camera_enable},
    {"set_up", script_lib_camera_set_up},
    {"set_eye", script_lib_camera_set_eye},
    {"set_target", script_lib_camera_set_target},
    {"move_eye", script_lib_camera_move_eye},
    {"move_target", script_lib_camera_move_target},
    {"return_to_game", script_lib_camera_return},
    {nullptr, nullptr},
};

constexpr ScriptLibraryDescriptor kCameraLibrary = {sk::kCameraLibrary, script_camera_library_open};

// A reader over the script's own reader that refuses a precompiled chunk.
int text_only_reader(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 0, 1);
  if (!lua_toboolean(L, lua_upvalueindex(2)) && lua_type(L, -1) == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    if (n > 0) {
      if (s[0] == sk::kBinaryChunkSignature) return luaL_error(L, sk::kBinaryTextMessage);
      lua_pushboolean(L, 1);
      lua_replace(L, lua_upvalueindex(2));
    }
  }
  return 1;
}

// load(reader [, chunk name]) over the library's own, text only.
int load_text(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const bool named = !lua_isnoneornil(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  const int base = lua_gettop(L);
  lua_pushvalue(L, 1);
  lua_pushboolean(L, 0);
  lua_pushcclosure(L, text_only_reader, 2);
  if (named) lua_pushvalue(L, 2);
  lua_call(L, named ? 2 : 1, LUA_MULTRET);
  return lua_gettop(L) - base + 1;
}

// loadstring(text [, chunk name]) over the library's own, text only.
int loadstring_text(lua_State* L) {
  size_t n = 0;
  const char* s = luaL_checklstring(L, 1, &n);
  if (n > 0 && s[0] == sk::kBinaryChunkSignature) {
    lua_pushnil(L);
    lua_pushstring(L, sk::kBinaryTextMessage);
    return 2;
  }
  const int args = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

constexpr const char* kDebugTakenAway[] = {
    "debug", "sethook", "getregistry", "getupvalue", "setupvalue", "getlocal",
    "setlocal", "getmetatable", "setmetatable", "getfenv", "setfenv",
};

void wrap_global(lua_State* L, const char* name, lua_CFunction wrapper) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  lua_pushcclosure(L, wrapper, 1);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

}  // namespace

int script_camera_library_open(lua_State* L) {
  luaL_register(L, sk::kCameraLibrary, kCameraFunctions);
  return 1;
}

void script_camera_library_register(ScriptHost* host) { script_open_library(host, &kCameraLibrary); }

void script_restrict_libraries(lua_State* L) {
  // Host paths outside the search roots, and precompiled files.
  script_global_clear(L, "dofile");
  script_global_clear(L, "loadfile");
  // Finalizers written in Lua would run inside the host's own calls.
  script_global_clear(L, "newproxy");
  wrap_global(L, "load", load_text);
  wrap_global(L, "loadstring", loadstring_text);
  // The console prompt reads and runs whatever is typed; the hooks are the
  // host's, whose count hook keeps a script's run within its budget; the
  // rest reach the registry (which keeps the pool's threads alive), the
  // upvalues, locals, metatables and environments of the host's own
  // functions. A script keeps its tracebacks and its function information.
  lua_getfield(L, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
  if (lua_type(L, -1) == LUA_TTABLE) {
    for (const char* name : kDebugTakenAway) {
      lua_pushnil(L);
      lua_setfield(L, -2, name);
    }
  }
  lua_settop(L, 0);
  script_bound_library_calls(L);
}

}  // namespace vantor
