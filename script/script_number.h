// The one way numbers cross between Lua and the game. Scripts hand over
// doubles; the game's integers are 32-bit, truncated toward zero and
// saturating at the 32-bit bounds, NaN giving the lowest value. Debian's
// lua_Integer is wider than that and its lua_tointeger is a plain cast, so
// no integer is read with it.
#pragma once

#include <cstdint>

#include <lua.hpp>

#include "platform/maths/vector_math.h"

namespace vantor {

int32_t script_number_to_int32(double value);
// The argument at the stack position as a 32-bit integer (0 when it is no number).
int32_t script_to_int32(lua_State* L, int index);
// The argument as a single-precision float (0 when it is no number).
float script_to_float(lua_State* L, int index);
// The same for a value the game keeps as a number to count or compare by
// (a record's value, a sleep): NaN reads as 0, as no number does.
float script_to_settled_float(lua_State* L, int index);
// Three arguments x, y, z from the position as {x, y, z, 0}, read in order.
Vec4 script_to_vec4(lua_State* L, int index);

void script_push_int32(lua_State* L, int32_t value);
// A 64-bit game total as its low 32 bits read as signed.
void script_push_int64(lua_State* L, int64_t value);

}  // namespace vantor
