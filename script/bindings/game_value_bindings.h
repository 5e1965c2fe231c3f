// Single game values for scripts: the active entities, the play time, two
// values of record 0, a corner of the play field and the scripted chain.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_get_active_entity_count(lua_State* L);
int bind_get_play_time(lua_State* L);
int bind_get_participant_value_a(lua_State* L);
int bind_get_participant_value_b(lua_State* L);
int bind_get_corner(lua_State* L);
int bind_get_scripted_chain_count(lua_State* L);
// Takes a position and a table and does nothing with them.
int bind_noop_position_table(lua_State* L);

}  // namespace vantor
