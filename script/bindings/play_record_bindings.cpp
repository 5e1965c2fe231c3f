#include "script/bindings/play_record_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

int bind_play_lead_sound(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  int64_t total[2] = {0, 0};
  float first[2] = {1.0f, 1.0f};
  g.team_totals(&total[0], &total[1]);
  g.team_first_params(&first[0], &first[1]);
  for (int team = 0; team < 2; ++team) {
    if (total[team] > total[1 - team]) {
      g.sound_trigger(first[team] > sk::kLeadThreshold ? sk::kLeadSoundStrong : sk::kLeadSoundWeak);
      break;
    }
  }
  return 0;
}

int bind_get_peak_counter(lua_State* L) {
  lua_pushnumber(L, double(script_game_services().peak_counter()));
  return 1;
}

int bind_set_record_long_value(lua_State* L) {
  const int32_t value = script_to_int32(L, 1);
  const int32_t tag = script_to_int32(L, 2);
  if (value > 0) script_game_services().record_long_value_set(value, tag);
  return 0;
}

int bind_get_record_score(lua_State* L) {
  script_push_int64(L, script_game_services().record_score());
  return 1;
}

int bind_get_team_totals(lua_State* L) {
  int64_t a = 0, b = 0;
  script_game_services().team_totals(&a, &b);
  script_push_int64(L, a);
  script_push_int64(L, b);
  return 2;
}

int bind_get_record_index(lua_State* L) {
  script_push_int32(L, int32_t(uint32_t(script_game_services().record_index_value()) + 1u));
  return 1;
}

int bind_set_record_values(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "set_record_values: the word and the value must be numbers");
  const int32_t word = script_to_int32(L, 1);
  const float value = script_to_settled_float(L, 2);
  script_game_services().record_values_set(word, value);
  return 0;
}

int bind_count_tally(lua_State* L) {
  script_game_vars.tally_total += 1;
  script_game_services().record_tally_add();
  return 0;
}

int bind_set_entry_values(lua_State* L) {
  script_game_services().entry_values_set(script_to_settled_float(L, 1));
  return 0;
}

int bind_get_run_mode_is_2(lua_State* L) {
  lua_pushboolean(L, script_game_services().run_mode() == 2);
  return 1;
}

int bind_post_phase_event(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  if (g.run_mode() == 2) g.phase2_event_post();
  return 0;
}

}  // namespace vantor
