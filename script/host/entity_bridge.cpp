#include "script/host/entity_bridge.h"

#include <lua.hpp>

#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/host/script_tables.h"

namespace vantor {

namespace {

lua_State* as_state(void* state) { return static_cast<lua_State*>(state); }

ScriptHost* current_host() {
  auto* host = static_cast<ScriptHost*>(service_registry_get(script_service_slot));
  return host && host->state ? host : nullptr;
}

// Runs the read with the referenced table on top of the host's stack;
// false when there is no host or the reference names no table.
template <typename Read>
bool with_table(int32_t reference, Read read) {
  ScriptHost* host = current_host();
  if (!host) return false;
  lua_State* L = host->state;
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
  bool done = false;
  if (lua_type(L, -1) == LUA_TTABLE) done = read(L);
  lua_settop(L, -2);
  return done;
}

bool field_is(lua_State* L, const char* key, int type) { return script_table_field_type(L, key) == type; }

bool read_xyz(lua_State* L, const char* key, Vec4* out) {
  if (!field_is(L, key, LUA_TTABLE)) return false;
  const float w = out->w;
  script_table_get_vec3(L, key, out, 1);
  out->w = w;
  return true;
}

bool read_vector4(lua_State* L, const char* key, Vec4* out) {
  if (!field_is(L, key, LUA_TTABLE)) return false;
  script_table_get_vec4(L, key, out, 1);
  return true;
}

class LuaEntityBridge final : public EntityScriptBridge {
 public:
  bool get_number(void* state, const char* key, float* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TNUMBER)) return false;
    script_table_get_number(L, key, out, 1);
    return true;
  }
  bool get_bool(void* state, const char* key, uint8_t* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TBOOLEAN)) return false;
    script_table_get_bool(L, key, out, 1);
    return true;
  }
  bool get_int(void* state, const char* key, int32_t* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TNUMBER)) return false;
    script_table_get_i32(L, key, out, 1);
    return true;
  }
  bool get_int_cut(void* state, const char* key, int32_t* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TNUMBER)) return false;
    int64_t v = 0;
    script_table_get_i64(L, key, &v, 1);
    *out = int32_t(uint32_t(uint64_t(v)));
    return true;
  }
  bool get_string(void* state, const char* key, std::string* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TSTRING)) return false;
    script_table_get_string(L, key, out, 1);
    return true;
  }
  bool get_vector4(void* state, const char* key, Vec4* out) override { return read_vector4(as_state(state), key, out); }
  bool get_xyz(void* state, const char* key, Vec4* out) override { return read_xyz(as_state(state), key, out); }

  bool push_table_field(void* state, const char* key) override {
    lua_State* L = as_state(state);
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TTABLE) return true;
    lua_settop(L, -2);
    return false;
  }
  bool push_entry(void* state, int32_t index) override {
    lua_State* L = as_state(state);
    lua_rawgeti(L, -1, index);
    return lua_type(L, -1) == LUA_TTABLE;
  }
  double entry_number(void* state, int32_t index) override {
    lua_State* L = as_state(state);
    lua_rawgeti(L, -1, index);
    const double v = lua_tonumber(L, -1);
    lua_settop(L, -2);
    return v;
  }
  int32_t entry_count(void* state) override { return int32_t(lua_objlen(as_state(state), -1)); }
  void pop(void* state, int32_t count) override { lua_pop(as_state(state), count); }

  int32_t reference_take(void* state) override { return luaL_ref(as_state(state), LUA_REGISTRYINDEX); }
  void reference_release(int32_t reference) override {
    if (ScriptHost* host = current_host()) luaL_unref(host->state, LUA_REGISTRYINDEX, reference);
  }
  int32_t reference_free_state() override {
    // The head of the registry's free list (Lua 5.1 keeps it at index 0).
    ScriptHost* host = current_host();
    if (!host) return 0;
    lua_rawgeti(host->state, LUA_REGISTRYINDEX, 0);
    const int32_t head = int32_t(lua_tointeger(host->state, -1));
    lua_settop(host->state, -2);
    return head;
  }

  bool has_function(int32_t table, const char* name) override {
    return script_object_has_function(current_host(), name, table);
  }
  bool call_function(int32_t table, const char* name, int32_t argument) override {
    return script_object_call_with(current_host(), name, table, argument);
  }
  bool ref_number(int32_t table, const char* key, float* out) override {
    return with_table(table, [&](lua_State* L) { return get_number(L, key, out); });
  }
  bool ref_bool(int32_t table, const char* key, uint8_t* out) override {
    return with_table(table, [&](lua_State* L) { return get_bool(L, key, out); });
  }
  bool ref_xyz(int32_t table, const char* key, Vec4* out) override {
    return with_table(table, [&](lua_State* L) { return read_xyz(L, key, out); });
  }
  bool ref_vector4(int32_t table, const char* key, Vec4* out) override {
    return with_table(table, [&](lua_State* L) { return read_vector4(L, key, out); });
  }
  void ref_set_xyz(int32_t table, const char* key, const Vec4* value) override {
    const float v[3] = {value->x, value->y, value->z};
    with_table(table, [&](lua_State* L) {
      script_table_set_vec3(L, key, v);
      return true;
    });
  }
  bool ref_is_table(int32_t table) override {
    return with_table(table, [](lua_State*) { return true; });
  }
};

}  // namespace

EntityScriptBridge& script_entity_bridge() {
  static LuaEntityBridge bridge;
  return bridge;
}

}  // namespace vantor
