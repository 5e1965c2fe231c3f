/*
 * Pushes world counts and single values read from the game services, one result per call except
 * where the anchor has no value.
 */
#include "script/bindings/world_count_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

int bind_count_entities(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  // The number of arguments decides, not their value: an explicit nil still takes the type branch,
  // while two arguments give the active count.
  if (lua_gettop(L) == 1)
    script_push_int32(L, g.entity_count_of_type(script_to_int32(L, 1)));
  else
    script_push_int32(L, int32_t(g.active_entity_count()));
  return 1;
}

int bind_count_entities_state_2(lua_State* L) {
  script_push_int32(L, script_game_services().entity_count_in_state(sk::kCountedEntityState));
  return 1;
}

int bind_count_marked_entities(lua_State* L) {
  script_push_int32(L, script_game_services().marked_entity_count());
  return 1;
}

int bind_sum_entity79_amounts(lua_State* L) {
  script_push_int32(L, script_game_services().collectible_amount_sum());
  return 1;
}

int bind_get_anchor_value(lua_State* L) {
  float v = 0.0f;
  // Returning no result, rather than 0.0, lets a script tell a missing anchor from a zero value.
  if (!script_game_services().render_anchor_value(&v)) return 0;
  lua_pushnumber(L, v);
  return 1;
}

int bind_get_constant(lua_State* L) {
  script_push_int32(L, sk::kScriptConstant);
  return 1;
}

}  // namespace vantor
