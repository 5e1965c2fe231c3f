/*
 * Reads and writes named fields of the Lua table on top of the stack, converting between Lua
 * values and C++ types. Each setter pushes a key and a value and stores them; each getter pushes
 * the field, converts it and pops it, so the table is on top again afterwards. Access is raw, so
 * no metamethod of the script's runs. Getters write through the caller's pointer and also return
 * what it then holds, which is the caller's old value when the field was refused.
 */
#include "script/host/script_tables.h"

#include <cmath>
#include <limits>

#include "script/script_number.h"

namespace vantor {

namespace {

template <typename Push>
void set_field(lua_State* L, const char* key, Push&& push) {
  // With key and value pushed, the table lies at -3; push must therefore leave exactly one value.
  // The raw set pops both.
  lua_pushstring(L, key);
  push();
  lua_rawset(L, -3);
}

// Pushes the field, stores the conversion when the check passes, pops it.
template <typename T, typename Convert>
T get_scalar(lua_State* L, const char* key, T* out, uint8_t check, int type, Convert&& convert) {
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  // With check on, a missing field or another type leaves *out alone. With check off everything is
  // converted: a missing number becomes 0, and the string "12" becomes 12.
  if (!check || lua_type(L, -1) == type) *out = convert();
  lua_settop(L, -2);
  return *out;
}

bool pointer_type(int t) { return t == LUA_TLIGHTUSERDATA || t == LUA_TUSERDATA; }

Vec4 get_vector(lua_State* L, const char* key, Vec4* in_out, uint8_t, int count) {
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  // Unchecked reads of another type leave the value alone too: indexing a
  // non-table would raise inside the game.
  if (lua_type(L, -1) == LUA_TTABLE) {
    // Relies on the vector's components lying one after another from x. An element the table lacks
    // reads as 0.
    float* c = &in_out->x;
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      c[i - 1] = float(lua_tonumber(L, -1));
      lua_settop(L, -2);
    }
    // Reached only when the field was a table; otherwise w keeps the caller's value too.
    if (count == 3) in_out->w = 0.0f;
  }
  lua_settop(L, -2);
  return *in_out;
}

}  // namespace

int32_t script_truncate_32(double value) { return script_number_to_int32(value); }

int64_t script_truncate_64(double value) {
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so those cases are
  // settled first.
  if (std::isnan(value)) return std::numeric_limits<int64_t>::min();
  // The bound is 2^63 because the largest int64_t has no exact double. The lower bound, -2^63, is
  // exact and may be cast. Fractions drop toward zero: -2.7 gives -2.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(value);
}

void script_table_set_int(lua_State* L, const char* key, int32_t v) {
  set_field(L, key, [&] { lua_pushnumber(L, double(v)); });
}
void script_table_set_uint(lua_State* L, const char* key, uint32_t v) {
  set_field(L, key, [&] { lua_pushnumber(L, double(v)); });
}
void script_table_set_i64(lua_State* L, const char* key, int64_t v) {
  // A double holds whole numbers exactly only up to 2^53: 9007199254740993 is stored as
  // 9007199254740992. The unsigned setter below has the same limit.
  set_field(L, key, [&] { lua_pushnumber(L, double(v)); });
}
void script_table_set_u64(lua_State* L, const char* key, uint64_t v) {
  set_field(L, key, [&] { lua_pushnumber(L, double(v)); });
}
void script_table_set_float(lua_State* L, const char* key, float v) {
  set_field(L, key, [&] { lua_pushnumber(L, double(v)); });
}
void script_table_set_double(lua_State* L, const char* key, double v) {
  set_field(L, key, [&] { lua_pushnumber(L, v); });
}
void script_table_set_bool(lua_State* L, const char* key, uint8_t v) {
  set_field(L, key, [&] { lua_pushboolean(L, v != 0); });
}
void script_table_set_text(lua_State* L, const char* key, const char* text) {
  set_field(L, key, [&] {
    if (text) lua_pushstring(L, text);
    else lua_pushnil(L);
  });
}
void script_table_set_string(lua_State* L, const char* key, const std::string& text) {
  // Copied up to the first zero byte.
  set_field(L, key, [&] { lua_pushstring(L, text.c_str()); });
}
void script_table_set_pointer(lua_State* L, const char* key, void* pointer) {
  // Light userdata is a bare address: Lua neither owns nor frees what it points to.
  set_field(L, key, [&] { lua_pushlightuserdata(L, pointer); });
}
void script_table_set_vec3(lua_State* L, const char* key, const float* v) {
  set_field(L, key, [&] {
    lua_createtable(L, 0, 0);
    for (int i = 1; i <= 3; ++i) {
      // Inside the push the new table is at -3, so the numbers go into it at 1 to 3; it is then
      // left as the one value set_field stores.
      lua_pushinteger(L, i);
      lua_pushnumber(L, double(v[i - 1]));
      lua_rawset(L, -3);
    }
  });
}

int8_t script_table_get_i8(lua_State* L, const char* key, int8_t* out, uint8_t check) {
  // Keeps the low 8 bits: 200 reads as -56.
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return int8_t(uint8_t(uint32_t(script_truncate_32(lua_tonumber(L, -1))))); });
}
uint8_t script_table_get_u8(lua_State* L, const char* key, uint8_t* out, uint8_t check) {
  // Goes through 64 bits and keeps the low 8: 300 reads as 44, -1 as 255.
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return uint8_t(uint64_t(script_truncate_64(lua_tonumber(L, -1)))); });
}
int16_t script_table_get_i16(lua_State* L, const char* key, int16_t* out, uint8_t check) {
  // Keeps the low 16 bits: 40000 reads as -25536.
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return int16_t(uint16_t(uint32_t(script_truncate_32(lua_tonumber(L, -1))))); });
}
uint16_t script_table_get_u16(lua_State* L, const char* key, uint16_t* out, uint8_t check) {
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return uint16_t(uint64_t(script_truncate_64(lua_tonumber(L, -1)))); });
}
int32_t script_table_get_i32(lua_State* L, const char* key, int32_t* out, uint8_t check) {
  return get_scalar(L, key, out, check, LUA_TNUMBER, [&] { return script_truncate_32(lua_tonumber(L, -1)); });
}
uint32_t script_table_get_u32(lua_State* L, const char* key, uint32_t* out, uint8_t check) {
  // The 64-bit step lets the whole unsigned range through: 4294967295 stays as it is, and -1 reads
  // as the same number.
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return uint32_t(uint64_t(script_truncate_64(lua_tonumber(L, -1)))); });
}
int64_t script_table_get_i64(lua_State* L, const char* key, int64_t* out, uint8_t check) {
  return get_scalar(L, key, out, check, LUA_TNUMBER, [&] { return script_truncate_64(lua_tonumber(L, -1)); });
}
uint64_t script_table_get_u64(lua_State* L, const char* key, uint64_t* out, uint8_t check) {
  // The conversion is signed, so values from 2^63 up give 9223372036854775807.
  return get_scalar(L, key, out, check, LUA_TNUMBER,
                    [&] { return uint64_t(script_truncate_64(lua_tonumber(L, -1))); });
}
float script_table_get_number(lua_State* L, const char* key, float* out, uint8_t check) {
  return get_scalar(L, key, out, check, LUA_TNUMBER, [&] { return float(lua_tonumber(L, -1)); });
}
uint8_t script_table_get_bool(lua_State* L, const char* key, uint8_t* out, uint8_t check) {
  // Unchecked, Lua's own truth applies: nil and false give 0, everything else gives 1, even the
  // number 0.
  return get_scalar(L, key, out, check, LUA_TBOOLEAN, [&] { return uint8_t(lua_toboolean(L, -1) ? 1 : 0); });
}
void* script_table_get_pointer(lua_State* L, const char* key, void** out, uint8_t check) {
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  // Two Lua types pass the check here, where get_scalar compares with one. Unchecked, a value that
  // is no userdata stores null.
  if (!check || pointer_type(lua_type(L, -1))) *out = lua_touserdata(L, -1);
  lua_settop(L, -2);
  return *out;
}

int script_table_field_type(lua_State* L, const char* key) {
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  const int t = lua_type(L, -1);
  lua_settop(L, -2);
  return t == LUA_TNONE ? LUA_TNIL : t;
}

Vec4 script_table_get_vec4(lua_State* L, const char* key, Vec4* in_out, uint8_t check) {
  // The check argument has no effect on vectors: only a table is ever read.
  return get_vector(L, key, in_out, check, 4);
}
Vec4 script_table_get_vec3(lua_State* L, const char* key, Vec4* in_out, uint8_t check) {
  return get_vector(L, key, in_out, check, 3);
}

std::string script_table_get_string(lua_State* L, const char* key, std::string* in_out, uint8_t) {
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  // lua_tolstring would turn a number field into a string in place; only
  // real strings are taken, checked or not.
  if (lua_type(L, -1) == LUA_TSTRING) *in_out = std::string(lua_tolstring(L, -1, nullptr));
  lua_settop(L, -2);
  return *in_out;
}

}  // namespace vantor
