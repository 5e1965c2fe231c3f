// The participants of the play by team, the counter totals, and two words
// of the saved player records, for scripts. None takes an argument.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_get_own_team_score(lua_State* L);
// The participant map's size in a single-record play, else the settings'
// entry mode.
int bind_get_entry_count(lua_State* L);
int bind_count_team_mates(lua_State* L);
int bind_count_opponents(lua_State* L);
int bind_get_counter_total(lua_State* L);
int bind_get_counter_total_all(lua_State* L);
int bind_get_player_choice(lua_State* L);
int bind_set_local_unlock_0(lua_State* L);

}  // namespace vantor
