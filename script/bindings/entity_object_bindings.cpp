/*
 * Lets scripts create zones and pads and address them later by id. The creating and linking calls
 * test their arguments and then go through binding_game_call, which turns a C++ exception into a
 * Lua error. The ratio and the kind state calls reach the services directly.
 */
#include "script/bindings/entity_object_bindings.h"

#include <cmath>

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;
using Game = ScriptGameServices;

int bind_create_entity58(lua_State* L) {
  if (!numbers_at(L, 1, 4)) return luaL_error(L, "capture_zone_create: x, y, z and the balance limit must be numbers");
  const Vec4 at = script_to_vec4(L, 1);
  // The negated test also refuses NaN, which a plain "limit <= 0" would let through.
  const float limit = script_to_float(L, 4);
  // A zone's ratio divides by its limit.
  if (!(limit > 0.0f)) return luaL_error(L, "capture_zone_create: the balance limit must be above 0");
  int32_t id = 0;
  // The id is pushed only when the call returned 0, so a failed creation never answers an id.
  if (const int raised = binding_game_call(L, [&](Game& g) { id = g.capture_zone_create(&at, limit); })) return raised;
  script_push_int32(L, id);
  return 1;
}

int bind_create_entity60(lua_State* L) {
  if (!numbers_at(L, 1, 3)) return luaL_error(L, "teleporter_create: x, y and z must be numbers");
  const Vec4 at = script_to_vec4(L, 1);
  int32_t id = 0;
  if (const int raised = binding_game_call(L, [&](Game& g) { id = g.teleporter_create(&at); })) return raised;
  script_push_int32(L, id);
  return 1;
}

int bind_link_entity60(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "teleporter_link: the two ids must be numbers");
  const int32_t a = script_to_int32(L, 1);
  const int32_t b = script_to_int32(L, 2);
  return binding_game_call(L, [&](Game& g) { g.teleporter_link(a, b); });
}

// The kind is tested before the count: a kind at or past the limit returns quietly even when the
// count is too large, while a large count with a valid kind raises an error.
int bind_spawn_ring_at_entity58(lua_State* L) {
  const int32_t id = script_to_int32(L, 1);
  const int32_t kind = script_to_int32(L, 2);
  const float radius = script_to_float(L, 3);
  const int32_t count = script_to_int32(L, 4);
  if (kind >= sk::kKindLimit) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "capture_zone_ring");
  Vec4 centre{};
  return binding_game_call(L, [&](Game& g) {
    // An id without a zone spawns nothing and raises no error.
    if (g.capture_zone_position(id, &centre)) g.spawn_entity_ring(kind, &centre, count, radius);
  });
}

int bind_get_entity58_ratio(lua_State* L) {
  const int32_t id = script_to_int32(L, 1);
  float ratio = 0.0f;
  // Sets 0 again in case the failed lookup wrote to ratio.
  if (!script_game_services().capture_zone_ratio(id, &ratio)) ratio = 0.0f;
  // The sign is dropped: a ratio of -0.25 reaches the script as 0.25, so a script cannot tell
  // which side the balance leans to.
  lua_pushnumber(L, std::fabs(ratio));
  return 1;
}

int bind_reset_kind_state(lua_State* L) {
  script_game_services().kind_state_reset();
  return 0;
}

int bind_arm_kind_state(lua_State* L) {
  script_game_services().kind_state_arm();
  return 0;
}

int bind_disarm_kind_state(lua_State* L) {
  script_game_services().kind_state_disarm();
  return 0;
}

}  // namespace vantor
