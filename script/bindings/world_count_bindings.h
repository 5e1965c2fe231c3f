// Counts and single values of the world for scripts; they change nothing.
#pragma once

#include <lua.hpp>

namespace vantor {

// With exactly one argument the entities of that type number, otherwise
// the active entity count.
int bind_count_entities(lua_State* L);
int bind_count_entities_state_2(lua_State* L);
int bind_count_marked_entities(lua_State* L);
int bind_sum_entity79_amounts(lua_State* L);
// No result while the render-pass driver has no anchor.
int bind_get_anchor_value(lua_State* L);
int bind_get_constant(lua_State* L);

}  // namespace vantor
