#include "script/bindings/play_event_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_game_vars.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

int bind_add_bonus_time(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  if (!g.play_service_present()) return 0;
  const float amount = script_to_float(L, 1);
  const float left = script_game_vars.time_allowance - script_game_vars.play_time;
  const float candidate = left + amount;
  const float new_left = sk::kBonusTimeCap <= candidate ? sk::kBonusTimeCap : candidate;
  g.play_bonus_time_add(new_left - left);
  Vec4 at{};
  if (!g.participant_position(0, &at)) at = Vec4{};
  g.bonus_message_show(&at, sk::kBonusMessageTime);
  g.timed_cue_update(1, 0, new_left);
  return 0;
}

int bind_post_spawn_event_at(lua_State* L) {
  if (!numbers_at(L, 1, 4)) return luaL_error(L, "post_spawn_event_at: x, y, z and the kind must be numbers");
  ScriptGameServices& g = script_game_services();
  if (!g.spawn_event_allowed()) return 0;
  const Vec4 at = script_to_vec4(L, 1);
  const int32_t kind = script_to_int32(L, 4);
  return binding_game_call(L, [&](ScriptGameServices& s) { s.play_spawn_event_post(&at, kind); });
}

int bind_post_spawn_event(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, "post_spawn_event: the kind must be a number");
  ScriptGameServices& g = script_game_services();
  if (!g.spawn_event_allowed()) return 0;
  const int32_t kind = script_to_int32(L, 1);
  return binding_game_call(L, [&](ScriptGameServices& s) {
    Vec4 at{};
    s.spawn_point_clear_of_players(&at, sk::kSpawnEventClearance);
    s.play_spawn_event_post(&at, kind);
  });
}

}  // namespace vantor
