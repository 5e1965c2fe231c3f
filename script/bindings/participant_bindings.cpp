#include "script/bindings/participant_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

int bind_get_participant_position(lua_State* L) {
  Vec4 p{};
  if (!script_game_services().participant_position(script_to_int32(L, 1), &p)) p = Vec4{};
  lua_pushnumber(L, p.x);
  lua_pushnumber(L, p.y);
  lua_pushnumber(L, p.z);
  return 3;
}

int bind_preset_participant_value_1(lua_State* L) {
  ScriptGameServices& g = script_game_services();
  g.participants_preset(script_to_int32(L, 1), 1, -1);
  g.sound_trigger(sk::kAwardCommonSound);
  return 0;
}

// Its records are those of slot 0 of the award records.
int bind_preset_participant_value_2(lua_State* L) {
  script_game_services().participants_preset(script_to_int32(L, 1), 2, 0);
  return 0;
}

int bind_fill_participants(lua_State* L) {
  script_game_services().participants_fill();
  return 0;
}

// The one number is both the value and the threshold.
int bind_send_participants_value(lua_State* L) {
  script_game_services().participants_send_value(script_to_float(L, 1));
  return 0;
}

int bind_send_opponents_value(lua_State* L) {
  const float v = script_to_float(L, 1);
  const float t = script_to_float(L, 2);
  script_game_services().opponents_send_value(v, t);
  return 0;
}

int bind_set_participants_script_flag(lua_State* L) {
  script_game_services().participants_script_flag(lua_toboolean(L, 1) ? 1 : 0);
  return 0;
}

int bind_set_participants_point(lua_State* L) {
  const Vec4 p = script_to_vec4(L, 1);
  script_game_services().participants_point_set(&p);
  return 0;
}

}  // namespace vantor
