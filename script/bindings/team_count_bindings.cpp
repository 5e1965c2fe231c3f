/*
 * Answers scripts straight from the game services, without looking at the Lua stack for arguments.
 * The score and the counter totals are pushed as 64-bit integers, the other results as 32-bit
 * ones.
 */
#include "script/bindings/team_count_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

int bind_get_own_team_score(lua_State* L) {
  script_push_int64(L, script_game_services().own_team_score());
  return 1;
}

int bind_get_entry_count(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  // The participant count is asked for only when the single-record test holds; otherwise the
  // number comes from script_game_vars.
  script_push_int32(L, g.single_record_play() ? g.participant_entry_count() : script_game_vars.rule_entry_mode);
  return 1;
}

int bind_count_team_mates(lua_State* L) {
  script_push_int32(L, script_game_services().team_mate_count());
  return 1;
}

int bind_count_opponents(lua_State* L) {
  script_push_int32(L, script_game_services().opponent_count());
  return 1;
}

int bind_get_counter_total(lua_State* L) {
  script_push_int64(L, script_game_services().counter_total(false));
  return 1;
}

int bind_get_counter_total_all(lua_State* L) {
  // Same service call as bind_get_counter_total, with the flag turned on.
  script_push_int64(L, script_game_services().counter_total(true));
  return 1;
}

int bind_get_player_choice(lua_State* L) {
  script_push_int32(L, script_game_services().player_choice());
  return 1;
}

// Returns zero results, so a script that assigns the call gets nil.
int bind_set_local_unlock_0(lua_State* L) {
  script_game_services().local_unlock_0_set();
  return 0;
}

}  // namespace vantor
