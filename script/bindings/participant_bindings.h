// The participants as scripts address them, by id (-1 every one): their
// position, two preset values, the fill, the values sent to them and
// their opponents, the script flag and the script point.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_get_participant_position(lua_State* L);
int bind_preset_participant_value_1(lua_State* L);
int bind_preset_participant_value_2(lua_State* L);
int bind_fill_participants(lua_State* L);
int bind_send_participants_value(lua_State* L);
int bind_send_opponents_value(lua_State* L);
int bind_set_participants_script_flag(lua_State* L);
int bind_set_participants_point(lua_State* L);

}  // namespace vantor
