/*
 * Reads go through lua_tonumber and are then narrowed, so numeric strings convert and a missing
 * argument gives 0. Pushes widen to lua_Integer, which loses nothing.
 */
#include "script/script_number.h"

#include <cmath>

#include "platform/maths/float_convert.h"

namespace vantor {

// pushinteger must carry every 32-bit value exactly; a package whose integer
// type changes width shows up here.
static_assert(sizeof(lua_Integer) == 8, "lua_Integer is expected to be 64 bits wide");
static_assert(sizeof(lua_Number) == sizeof(double), "lua_Number is expected to be a double");

int32_t script_number_to_int32(double value) { return double_to_int32_saturating(value); }

int32_t script_to_int32(lua_State* L, int index) { return script_number_to_int32(lua_tonumber(L, index)); }

float script_to_float(lua_State* L, int index) { return float(lua_tonumber(L, index)); }

// Only NaN is replaced, because it fails every ordered comparison; infinities pass through.
float script_to_settled_float(lua_State* L, int index) {
  const float v = script_to_float(L, index);
  return std::isnan(v) ? 0.0f : v;
}

Vec4 script_to_vec4(lua_State* L, int index) {
  Vec4 v;
  v.x = script_to_float(L, index);
  v.y = script_to_float(L, index + 1);
  v.z = script_to_float(L, index + 2);
  v.w = 0.0f;
  return v;
}

void script_push_int32(lua_State* L, int32_t value) { lua_pushinteger(L, lua_Integer(value)); }

// The unsigned casts drop the high half by modulo: 4294967301 (2^32 + 5) reaches the script as 5,
// and 2147483648 as -2147483648.
void script_push_int64(lua_State* L, int64_t value) {
  script_push_int32(L, int32_t(uint32_t(uint64_t(value))));
}

}  // namespace vantor
