#include "script/bindings/scripted_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

using Game = ScriptGameServices;
namespace sk = script_constants;

namespace {

bool play_over() { return script_game_vars.round_over != 0; }

// Makes the entity from a copy of the table at the index, pushed on top for
// the set-up to take; the caller's stack is left as it was.
int32_t create_from(lua_State* L, int index, const Vec4& at, int* raised) {
  int32_t serial = 0;
  lua_pushvalue(L, index);
  const int top = lua_gettop(L);
  *raised = binding_game_call(L, [&](Game& g) { serial = g.scripted_entity_create(&at, L); });
  // A set-up that took nothing leaves the copy: it goes.
  if (lua_gettop(L) == top) lua_pop(L, 1);
  return serial;
}

}  // namespace

// (x, y, z, table) -> serial.
int bind_create_scripted_entity(lua_State* L) {
  if (play_over()) return 0;
  if (lua_type(L, 4) != LUA_TTABLE) return luaL_error(L, sk::kScriptedCreateError);
  const Vec4 at{float(lua_tonumber(L, 1)), float(lua_tonumber(L, 2)), float(lua_tonumber(L, 3)), 0.0f};
  int raised = 0;
  const int32_t serial = create_from(L, 4, at, &raised);
  if (raised) return raised;
  script_push_int32(L, serial);
  return 1;
}

// (table) -> serial, x, y, z of the anchor used.
int bind_create_scripted_entity_at_anchor(lua_State* L) {
  if (lua_type(L, 1) != LUA_TTABLE) return luaL_error(L, sk::kScriptedAnchorError);
  Vec4 at;
  int raised = binding_game_call(L, [&](Game& g) { g.scripted_anchor_position(&at); });
  if (raised) return raised;
  const int32_t serial = create_from(L, 1, at, &raised);
  if (raised) return raised;
  script_push_int32(L, serial);
  lua_pushnumber(L, at.x);
  lua_pushnumber(L, at.y);
  lua_pushnumber(L, at.z);
  return 4;
}

int bind_get_scripted_entity_position(lua_State* L) {
  Vec4 at;
  bool found = false;
  const int raised = binding_game_call(L, [&](Game& g) { found = g.scripted_current_position(&at); });
  if (raised) return raised;
  if (!found) at = Vec4{};
  lua_pushnumber(L, at.x);
  lua_pushnumber(L, at.y);
  lua_pushnumber(L, at.z);
  return 3;
}

int bind_copy_entity_timer_to_view(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, sk::kScriptedViewError);
  const int32_t view = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.scripted_timer_to_view(view); });
}

int bind_set_scripted_entity_vector(lua_State* L) {
  if (!numbers_at(L, 1, 3)) return luaL_error(L, sk::kScriptedVectorError);
  const Vec4 v{script_to_float(L, 1), script_to_float(L, 2), script_to_float(L, 3), 0.0f};
  return binding_game_call(L, [&](Game& g) { g.scripted_current_vector_set(&v); });
}

int bind_attach_scripted_entity_to_view(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, sk::kScriptedViewError);
  const int32_t view = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.scripted_attach_to_view(view); });
}

// (serial, flag): any value but false and nil sets it.
int bind_set_scripted_entity_flag(lua_State* L) {
  const int32_t serial = script_to_int32(L, 1);
  const uint8_t flag = binding_bool(L, 2);
  return binding_game_call(L, [&](Game& g) { g.scripted_entity_flag_set(serial, flag); });
}

int bind_scripted_entity_effect(lua_State* L) {
  const int32_t serial = script_to_int32(L, 1);
  const float value = script_to_float(L, 2);
  return binding_game_call(L, [&](Game& g) { g.scripted_entity_effect(serial, value); });
}

// (x, y, z, table): no result.
int bind_create_script_driven_entity(lua_State* L) {
  if (play_over()) return 0;
  if (lua_type(L, 4) != LUA_TTABLE) return luaL_error(L, sk::kScriptDrivenCreateError);
  const Vec4 at{float(lua_tonumber(L, 1)), float(lua_tonumber(L, 2)), float(lua_tonumber(L, 3)), 0.0f};
  lua_pushvalue(L, 4);
  const int top = lua_gettop(L);
  const int raised = binding_game_call(L, [&](Game& g) { g.script_driven_create(&at, L); });
  if (lua_gettop(L) == top) lua_pop(L, 1);
  return raised;
}

int bind_spawn_capture_circle_at(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 3)) return luaL_error(L, sk::kCaptureCircleSpawnError);
  const Vec4 at = script_to_vec4(L, 1);
  return binding_game_call(L, [&](Game& g) { g.kind28_spawn_at(&at); });
}

}  // namespace vantor
