#include "script/bindings/object_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

using Game = ScriptGameServices;

namespace {

// The serial to the script after the game call.
template <typename Call>
int serial_result(lua_State* L, Call&& call) {
  int32_t serial = 0;
  const int raised = binding_game_call(L, [&](Game& g) { serial = call(g); });
  if (raised) return raised;
  lua_pushnumber(L, lua_Number(serial));
  return 1;
}

}  // namespace

// (kind, count, interval, pull) at a spawn point the game chooses.
int bind_spawner_create(lua_State* L) {
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "spawner_create: the kind, the count and the interval must be numbers");
  if (script_game_vars.first_spawn_sound_off) return 0;
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float interval = script_to_float(L, 3);
  const float pull = script_to_float(L, 4);
  return serial_result(L, [&](Game& g) { return g.spawner_create_placed(kind, count, interval, pull); });
}

// (kind, x, y, z, count, interval, pull) at the position (x, y, z, 0).
int bind_spawner_create_at(lua_State* L) {
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "spawner_create_at: the kind, x and y must be numbers");
  if (script_game_vars.first_spawn_sound_off) return 0;
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 at{script_to_float(L, 2), script_to_float(L, 3), script_to_float(L, 4), 0.0f};
  const int32_t count = script_to_int32(L, 5);
  const float interval = script_to_float(L, 6);
  const float pull = script_to_float(L, 7);
  return serial_result(L, [&](Game& g) { return g.spawner_create(kind, &at, count, interval, pull); });
}

int bind_capture_circle_create(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.capture_circle_create(); });
}

}  // namespace vantor
