/*
 * Answers single game values to scripts as Lua numbers, read afresh from the game services or the
 * shared script variables on each call. Nothing is cached here, so two calls in one script can
 * differ.
 */
#include "script/bindings/game_value_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

int bind_get_active_entity_count(lua_State* L) {
  lua_pushinteger(L, lua_Integer(script_game_services().active_entity_count()));
  return 1;
}

// A single-record play keeps its start on the session clock; otherwise the
// play's own clock runs.
int bind_get_play_time(lua_State* L) {
  // In a single-record play, a session clock of 95.0 with a shared start of 80.0 gives 15.0.
  ScriptGameServices& g = script_game_services();
  const float t = g.single_record_play() ? g.session_clock_seconds() - script_game_vars.shared_start_time
                                         : script_game_vars.play_time;
  lua_pushnumber(L, t);
  return 1;
}

int bind_get_participant_value_a(lua_State* L) {
  lua_pushnumber(L, double(script_game_services().record_value_a()));
  return 1;
}

int bind_get_participant_value_b(lua_State* L) {
  script_push_int32(L, script_game_services().record_value_b());
  return 1;
}

int bind_get_corner(lua_State* L) {
  // Starts at zero, so a coordinate the service leaves unwritten reaches the script as 0.
  Vec4 v{};
  script_game_services().play_area_anchor(script_to_int32(L, 1), &v);
  lua_pushnumber(L, v.x);
  lua_pushnumber(L, v.y);
  lua_pushnumber(L, v.z);
  return 3;
}

int bind_get_scripted_chain_count(lua_State* L) {
  lua_pushnumber(L, double(script_game_services().scripted_chain_count()));
  return 1;
}

int bind_noop_position_table(lua_State* L) {
  // This error is the one outcome a script can notice: the position is converted and dropped.
  if (lua_type(L, 4) != LUA_TTABLE) return luaL_error(L, "position_table: the fourth argument must be a table");
  (void)script_to_vec4(L, 1);
  return 0;
}

}  // namespace vantor
