// Typed access to the fields of the Lua table on top of the stack: one
// setter and one getter per value type, all by raw access and all leaving
// the stack as they found it. A checked getter stores only a value of its
// expected type, so the caller's default stays otherwise.
#pragma once

#include <cstdint>
#include <string>

#include <lua.hpp>

#include "platform/maths/vector_math.h"

namespace vantor {

void script_table_set_int(lua_State* L, const char* key, int32_t value);
void script_table_set_uint(lua_State* L, const char* key, uint32_t value);
void script_table_set_i64(lua_State* L, const char* key, int64_t value);
void script_table_set_u64(lua_State* L, const char* key, uint64_t value);
void script_table_set_float(lua_State* L, const char* key, float value);
void script_table_set_double(lua_State* L, const char* key, double value);
void script_table_set_bool(lua_State* L, const char* key, uint8_t value);
// A null text removes the field.
void script_table_set_text(lua_State* L, const char* key, const char* text);
void script_table_set_string(lua_State* L, const char* key, const std::string& text);
void script_table_set_pointer(lua_State* L, const char* key, void* pointer);
// A new array table {v[0], v[1], v[2]}.
void script_table_set_vec3(lua_State* L, const char* key, const float* v);

int8_t script_table_get_i8(lua_State* L, const char* key, int8_t* out, uint8_t check);
uint8_t script_table_get_u8(lua_State* L, const char* key, uint8_t* out, uint8_t check);
int16_t script_table_get_i16(lua_State* L, const char* key, int16_t* out, uint8_t check);
uint16_t script_table_get_u16(lua_State* L, const char* key, uint16_t* out, uint8_t check);
int32_t script_table_get_i32(lua_State* L, const char* key, int32_t* out, uint8_t check);
uint32_t script_table_get_u32(lua_State* L, const char* key, uint32_t* out, uint8_t check);
int64_t script_table_get_i64(lua_State* L, const char* key, int64_t* out, uint8_t check);
uint64_t script_table_get_u64(lua_State* L, const char* key, uint64_t* out, uint8_t check);
float script_table_get_number(lua_State* L, const char* key, float* out, uint8_t check);
uint8_t script_table_get_bool(lua_State* L, const char* key, uint8_t* out, uint8_t check);
void* script_table_get_pointer(lua_State* L, const char* key, void** out, uint8_t check);
// The field's type tag; 0 (nil) when it is absent.
int script_table_field_type(lua_State* L, const char* key);

// A field of another type leaves the in/out value as it was, checked or not.
Vec4 script_table_get_vec4(lua_State* L, const char* key, Vec4* in_out, uint8_t check);
// As the four-element form with three elements; w becomes 0.0 when read.
Vec4 script_table_get_vec3(lua_State* L, const char* key, Vec4* in_out, uint8_t check);
std::string script_table_get_string(lua_State* L, const char* key, std::string* in_out, uint8_t check);

// The conversions of the integer getters: toward zero, saturating, NaN
// giving the lowest value.
int32_t script_truncate_32(double value);
int64_t script_truncate_64(double value);

}  // namespace vantor
