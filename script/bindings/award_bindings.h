// The award bindings: each sets its timed preset value on the participant
// with the id (-1 every one), gives it that award's records, announces the
// award and counts it four times in the shared statistics.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_award_preset_2(lua_State* L);
int bind_award_preset_9(lua_State* L);
int bind_award_preset_5(lua_State* L);
int bind_award_preset_11(lua_State* L);
int bind_award_preset_8(lua_State* L);
int bind_award_preset_7(lua_State* L);
int bind_award_preset_3(lua_State* L);
// The short member: the preset value, the common sound and the count only.
int bind_award_preset_13(lua_State* L);

}  // namespace vantor
