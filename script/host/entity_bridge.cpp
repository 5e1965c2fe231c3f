/*
 * Lets entity code read and call into Lua tables without seeing Lua types. One group of methods
 * works on the table at the top of a state passed as void*; the other takes an EntityScriptRef and
 * works on the open host's state. A reference pairs a registry index with the generation of its
 * host, and host_of checks that pair before the registry is touched. A reference that outlives its
 * host therefore reads as absent.
 */
#include "script/host/entity_bridge.h"

#include <lua.hpp>

#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/host/script_tables.h"

namespace vantor {

namespace {

lua_State* as_state(void* state) { return static_cast<lua_State*>(state); }

// A registered host whose state is null counts as no host.
ScriptHost* current_host() {
  auto* host = static_cast<ScriptHost*>(service_registry_get(script_service_slot));
  return host && host->state ? host : nullptr;
}

// The host that made the reference, when it is still the open one.
ScriptHost* host_of(const EntityScriptRef& ref) {
  ScriptHost* host = current_host();
  // Registry indices are small integers that a new state hands out again, so the index alone
  // proves nothing: a reference made under generation 3 is refused once the host is at 4. A host
  // of 0 never matches.
  return host && ref.host != 0 && host->generation == ref.host ? host : nullptr;
}

// Runs the read with the referenced table on top of the host's stack;
// false when there is no host or the reference names no table.
template <typename Read>
bool with_table(const EntityScriptRef& reference, Read read) {
  ScriptHost* host = host_of(reference);
  if (!host) return false;
  lua_State* L = host->state;
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference.reference);
  bool done = false;
  // reference_take stores whatever value was on top, so the type is tested here before the read.
  if (lua_type(L, -1) == LUA_TTABLE) done = read(L);
  // Drops exactly one value, so the read must leave the stack as it found it.
  lua_settop(L, -2);
  return done;
}

bool field_is(lua_State* L, const char* key, int type) { return script_table_field_type(L, key) == type; }

bool read_xyz(lua_State* L, const char* key, Vec4* out) {
  if (!field_is(L, key, LUA_TTABLE)) return false;
  const float w = out->w;
  script_table_get_vec3(L, key, out, 1);
  // Puts the caller's w back, so only x, y and z can change.
  out->w = w;
  return true;
}

// A field of the type, read by its checked getter; any other leaves out as it was.
template <int Type, auto Get, typename T>
bool read_field(lua_State* L, const char* key, T* out) {
  // The type is tested before the getter runs, so a false return means out still holds the
  // caller's default.
  if (!field_is(L, key, Type)) return false;
  Get(L, key, out, 1);
  return true;
}

bool read_vector4(lua_State* L, const char* key, Vec4* out) {
  return read_field<LUA_TTABLE, script_table_get_vec4>(L, key, out);
}

class LuaEntityBridge final : public EntityScriptBridge {
 public:
  bool get_number(void* state, const char* key, float* out) override {
    return read_field<LUA_TNUMBER, script_table_get_number>(as_state(state), key, out);
  }
  bool get_bool(void* state, const char* key, uint8_t* out) override {
    return read_field<LUA_TBOOLEAN, script_table_get_bool>(as_state(state), key, out);
  }
  bool get_int(void* state, const char* key, int32_t* out) override {
    return read_field<LUA_TNUMBER, script_table_get_i32>(as_state(state), key, out);
  }
  bool get_int_cut(void* state, const char* key, int32_t* out) override {
    lua_State* L = as_state(state);
    if (!field_is(L, key, LUA_TNUMBER)) return false;
    // Read at 64 bits, then cut to the low 32 instead of being clamped: 4294967301 gives 5 and
    // 4294967295 gives -1.
    int64_t v = 0;
    script_table_get_i64(L, key, &v, 1);
    *out = int32_t(uint32_t(uint64_t(v)));
    return true;
  }
  bool get_string(void* state, const char* key, std::string* out) override {
    return read_field<LUA_TSTRING, script_table_get_string>(as_state(state), key, out);
  }
  bool get_vector4(void* state, const char* key, Vec4* out) override { return read_vector4(as_state(state), key, out); }
  bool get_xyz(void* state, const char* key, Vec4* out) override { return read_xyz(as_state(state), key, out); }

  // On true the field's table stays on the stack and the caller must pop it; on false the stack is
  // back as it was. The raw get runs no metamethods.
  bool push_table_field(void* state, const char* key) override {
    lua_State* L = as_state(state);
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TTABLE) return true;
    lua_settop(L, -2);
    return false;
  }
  // Unlike push_table_field, this leaves the entry on the stack even when it returns false, so the
  // caller pops in both cases.
  bool push_entry(void* state, int32_t index) override {
    lua_State* L = as_state(state);
    lua_rawgeti(L, -1, index);
    return lua_type(L, -1) == LUA_TTABLE;
  }
  double entry_number(void* state, int32_t index) override {
    lua_State* L = as_state(state);
    lua_rawgeti(L, -1, index);
    // A missing or non-numeric entry reads as 0.
    const double v = lua_tonumber(L, -1);
    lua_settop(L, -2);
    return v;
  }
  int32_t entry_count(void* state) override { return int32_t(lua_objlen(as_state(state), -1)); }
  void pop(void* state, int32_t count) override { lua_pop(as_state(state), count); }

  // Takes the top value off the stack on both paths. The host found from the state itself is
  // preferred, and its generation is stamped into the reference for host_of to compare later.
  EntityScriptRef reference_take(void* state) override {
    lua_State* L = as_state(state);
    ScriptHost* host = script_host_from_state(L);
    if (!host) host = current_host();
    // Without a host the value is only dropped.
    if (!host) {
      lua_pop(L, 1);
      return EntityScriptRef{};
    }
    return EntityScriptRef{luaL_ref(L, LUA_REGISTRYINDEX), host->generation};
  }
  bool push_reference(void* state, const EntityScriptRef& reference) override {
    if (!host_of(reference)) return false;
    lua_State* L = as_state(state);
    // Pushes onto the caller's stack, which may be a coroutine's, since the threads of one Lua
    // state share its registry. On true the caller pops the table.
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference.reference);
    if (lua_type(L, -1) == LUA_TTABLE) return true;
    lua_settop(L, -2);
    return false;
  }
  void reference_release(const EntityScriptRef& reference) override {
    // A stale reference is ignored: freeing its index in a newer state would release a slot that
    // belongs to another value.
    if (ScriptHost* host = host_of(reference)) luaL_unref(host->state, LUA_REGISTRYINDEX, reference.reference);
  }
  bool has_function(const EntityScriptRef& table, const char* name) override {
    ScriptHost* host = host_of(table);
    return host && script_object_has_function(host, name, table.reference);
  }
  bool call_function(const EntityScriptRef& table, const char* name, const EntityScriptRef& argument) override {
    ScriptHost* host = host_of(table);
    // Both references must resolve to the same open host, because both indices are looked up in
    // its registry; otherwise nothing is called and the answer is false.
    return host && host_of(argument) == host && script_object_call_with(host, name, table.reference, argument.reference);
  }
  bool ref_number(const EntityScriptRef& table, const char* key, float* out) override {
    return with_table(table, [&](lua_State* L) { return get_number(L, key, out); });
  }
  bool ref_bool(const EntityScriptRef& table, const char* key, uint8_t* out) override {
    return with_table(table, [&](lua_State* L) { return get_bool(L, key, out); });
  }
  bool ref_xyz(const EntityScriptRef& table, const char* key, Vec4* out) override {
    return with_table(table, [&](lua_State* L) { return read_xyz(L, key, out); });
  }
  bool ref_vector4(const EntityScriptRef& table, const char* key, Vec4* out) override {
    return with_table(table, [&](lua_State* L) { return read_vector4(L, key, out); });
  }
  void ref_set_xyz(const EntityScriptRef& table, const char* key, const Vec4* value) override {
    const float v[3] = {value->x, value->y, value->z};
    // Without a live table nothing is written and the caller is not told; w is never stored.
    with_table(table, [&](lua_State* L) {
      script_table_set_vec3(L, key, v);
      return true;
    });
  }
  bool ref_is_table(const EntityScriptRef& table) override {
    return with_table(table, [](lua_State*) { return true; });
  }
};

}  // namespace

EntityScriptBridge& script_entity_bridge() {
  // Built on the first call and shared by all callers; the bridge has no fields, so everything it
  // knows comes from the state or reference passed in.
  static LuaEntityBridge bridge;
  return bridge;
}

}  // namespace vantor
