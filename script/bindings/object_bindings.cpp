#include "script/bindings/object_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;
using Game = ScriptGameServices;

namespace {

bool play_over() { return script_game_vars.round_over != 0; }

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
int bind_spawn_kind81(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "spawner_create: the kind, the count and the interval must be numbers");
  if (script_game_vars.first_spawn_sound_off) return 0;
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float interval = script_to_float(L, 3);
  const float pull = script_to_float(L, 4);
  return serial_result(L, [&](Game& g) { return g.spawner_create_placed(kind, count, interval, pull); });
}

// (kind, count): the play's named spawner places a spawner of the kind and
// count; its serial, 0 when none was made.
int bind_named_spawn(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "named_spawn: the kind and the count must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  return serial_result(L, [&](Game& g) { return g.named_spawn(kind, count); });
}

// (kind, count, period) at a spawn point the game chooses.
int bind_spawn_kind52(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 3))
    return luaL_error(L, "ring_spawner_create: the kind, the count and the period must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float period = script_to_float(L, 3);
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "ring_spawner_create");
  return binding_game_call(L, [&](Game& g) { g.ring_spawner_create_placed(kind, count, period); });
}

// (object, kind, count, period) at the scripted object's place; nothing
// when there is no such object.
int bind_spawn_kind52_at_object(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 4))
    return luaL_error(L, "ring_spawner_create_at_object: the object, the kind, the count and the period must be numbers");
  const int32_t id = script_to_int32(L, 1);
  const int32_t kind = script_to_int32(L, 2);
  const int32_t count = script_to_int32(L, 3);
  const float period = script_to_float(L, 4);
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "ring_spawner_create_at_object");
  return binding_game_call(L, [&](Game& g) {
    Vec4 at;
    if (g.scripted_entity_position(id, &at)) g.ring_spawner_create(&at, kind, count, period);
  });
}

// (kind, x, y, z, count, interval, pull) at the position (x, y, z, 0).
int bind_spawn_kind81_at(lua_State* L) {
  if (play_over()) return 0;
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "spawner_create_at: the kind, x and y must be numbers");
  if (script_game_vars.first_spawn_sound_off) return 0;
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 at{script_to_float(L, 2), script_to_float(L, 3), script_to_float(L, 4), 0.0f};
  const int32_t count = script_to_int32(L, 5);
  const float interval = script_to_float(L, 6);
  const float pull = script_to_float(L, 7);
  return serial_result(L, [&](Game& g) { return g.spawner_create(kind, &at, count, interval, pull); });
}

// (serial, value): the value is read only when the spawner exists.
template <typename Set>
int spawner_set(lua_State* L, Set&& set) {
  const int32_t serial = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) {
    if (g.spawner_known(serial)) set(g, serial);
  });
}

int bind_set_kind81_f2(lua_State* L) {
  return spawner_set(L, [&](Game& g, int32_t serial) { g.spawner_pull_set(serial, script_to_float(L, 2)); });
}

// The interval only: the running countdown keeps its value.
int bind_set_kind81_f1(lua_State* L) {
  return spawner_set(L, [&](Game& g, int32_t serial) { g.spawner_interval_set(serial, script_to_float(L, 2)); });
}

int bind_set_kind81_a(lua_State* L) {
  return spawner_set(L, [&](Game& g, int32_t serial) { g.spawner_kind_set(serial, script_to_int32(L, 2)); });
}

// Not gated: a circle is made after the play's end too.
int bind_spawn_kind40(lua_State* L) {
  return binding_game_call(L, [&](Game& g) { g.capture_circle_create(); });
}

// (kind it passes for) at a spawn point the game chooses.
int bind_spawn_kind67(lua_State* L) {
  if (play_over()) return 0;
  const int32_t kind = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.splitter_create_placed(kind); });
}

// (kind it passes for, x, y, z).
int bind_spawn_kind67_at(lua_State* L) {
  if (play_over()) return 0;
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 at{script_to_float(L, 2), script_to_float(L, 3), script_to_float(L, 4), 0.0f};
  return binding_game_call(L, [&](Game& g) { g.splitter_create(&at, kind); });
}

}  // namespace vantor
