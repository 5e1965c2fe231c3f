#include "script/bindings/kind_bindings.h"

#include <string>

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

using Game = ScriptGameServices;

namespace {

// The image name, copied before the game call (the script's text may go).
bool name_at(lua_State* L, int index, std::string* out) {
  if (lua_type(L, index) != LUA_TSTRING) return false;
  *out = lua_tostring(L, index);
  return true;
}

}  // namespace

// (x, y, z): a zone at (x, y, z, 0).
int bind_spawn_kind28_at(lua_State* L) {
  if (script_game_vars.round_over) return 0;
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "zone_create: x, y and z must be numbers");
  const Vec4 at = script_to_vec4(L, 1);
  return binding_game_call(L, [&](Game& g) { g.zone_create(&at); });
}

// Not gated: a zone is made after the play's end too.
int bind_spawn_kind28(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.zone_create_placed(); });
}

// (kind, x, y, z).
int bind_marker_spawn(lua_State* L) {
  if (!numbers_at(L, 1, 4)) return luaL_error(L, "marker_spawn: the kind, x, y and z must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 at = script_to_vec4(L, 2);
  return binding_game_call(L, [&](Game& g) { g.marker_spawn(kind, &at); });
}

int bind_pickup_spawn(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.pickup_spawn(); });
}

// (seconds).
int bind_companion_run(lua_State* L) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, "companion_run: the seconds must be a number");
  const float seconds = float(lua_tonumber(L, 1));
  return binding_game_call(L, [&](Game& g) { g.companion_run(seconds); });
}

// (key): the local companions start the ability of the key.
int bind_companion_ability(lua_State* L) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, "companion_ability: the key must be a number");
  script_game_vars.companion_ability_request = script_to_int32(L, 1);
  return 0;
}

int bind_drifters_reset(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.drifter_group_reset(); });
}
int bind_drifters_mark(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.drifter_marking(1); });
}
int bind_drifters_unmark(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.drifter_marking(0); });
}

// (name).
int bind_formation_image_load(lua_State* L) {
  std::string name;
  if (!name_at(L, 1, &name)) return luaL_error(L, "formation_load: the name must be a text");
  return binding_game_call(L, [&](Game& g) { g.formation_image_load(name.c_str()); });
}

// (name) -> the image's point count.
int bind_formation_point_count(lua_State* L) {
  std::string name;
  if (!name_at(L, 1, &name)) return luaL_error(L, "formation_points: the name must be a text");
  int32_t count = 0;
  const int raised = binding_game_call(L, [&](Game& g) { count = g.formation_point_count(name.c_str()); });
  if (raised) return raised;
  script_push_int32(L, count);
  return 1;
}

// (n, name, x, y, z, first spacing, second spacing, value); nothing for n
// of 52 or more.
int bind_formation_spawn_type68(lua_State* L) {
  std::string name;
  if (!lua_isnumber(L, 1) || !name_at(L, 2, &name))
    return luaL_error(L, "formation_spawn: the count must be a number and the name a text");
  if (script_to_int32(L, 1) >= 52) return 0;
  const Vec4 at = script_to_vec4(L, 3);
  const float first = script_to_float(L, 6);
  const float second = script_to_float(L, 7);
  const int32_t value = script_to_int32(L, 8);
  return binding_game_call(L, [&](Game& g) { g.formation_spawn_type68(&at, name.c_str(), value, first, second); });
}

// (name, x, y, z, spacing, a, b, c); a, b and c are read and change nothing.
int bind_formation_spawn_type80(lua_State* L) {
  std::string name;
  if (!name_at(L, 1, &name)) return luaL_error(L, "formation_spawn_drifters: the name must be a text");
  const Vec4 at = script_to_vec4(L, 2);
  const float spacing = script_to_float(L, 5);
  for (int i = 6; i <= 8; ++i) (void)script_to_float(L, i);
  return binding_game_call(L, [&](Game& g) { g.formation_spawn_type80(&at, name.c_str(), spacing); });
}

}  // namespace vantor
