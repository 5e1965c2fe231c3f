// Record 0 of the play state, the team totals, the play entries, the tally
// and the run mode, for scripts.
#pragma once

#include <lua.hpp>

namespace vantor {

// The leading team's sound: 138 when its first parameter is above the lead
// threshold, else 139; nothing on equal totals.
int bind_play_lead_sound(lua_State* L);
int bind_get_peak_counter(lua_State* L);
int bind_set_record_long_value(lua_State* L);
int bind_get_record_score(lua_State* L);
int bind_get_team_totals(lua_State* L);
int bind_get_record_index(lua_State* L);
int bind_set_record_values(lua_State* L);
int bind_count_tally(lua_State* L);
int bind_set_entry_values(lua_State* L);
int bind_get_run_mode_is_2(lua_State* L);
int bind_post_phase_event(lua_State* L);

}  // namespace vantor
