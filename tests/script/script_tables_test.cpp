// Typed access to the fields of a script table: the setters, the checked and
// unchecked getters with their truncations, the vectors and texts, and the
// stack left as it was.
#include "script/host/script_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantor {
namespace {

// Checks the table helpers against a fresh Lua state whose stack holds one table. The helpers take
// no stack index and work on the table on top, so whatever a test pushes must be gone before the
// next call. A getter's output argument is also its default: it is read when the field does not
// fit and written when it does, and the result is returned too. The last argument turns the type
// check on (1) or off (0).
class ScriptTables : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    lua_newtable(L);
  }
  void TearDown() override { lua_close(L); }
  // Sets t[key] to the value of a Lua expression.
  void put(const char* key, const std::string& expr) {
    // The compiled chunk is replaced by its single result. The key is pushed last and then moved
    // below the value, because lua_rawset expects key, then value, on top. An ASSERT that fails
    // here leaves only this helper, not the calling test.
    ASSERT_EQ(luaL_loadstring(L, ("return " + expr).c_str()), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, -3);
  }
  lua_State* L = nullptr;
};

TEST_F(ScriptTables, CheckedIntegerGettersTruncateAndKeepTheDefaultOtherwise) {
  // Small types keep the low byte: 300 - 256 = 44, and -7 is 0xF9. For 3e9 the signed read stops
  // at 2147483647, whose low byte 0xFF gives -1 as i8, while the u8 is the low byte of 3000000000,
  // 0x00.
  const struct {
    const char* expr;
    int32_t i32;
    uint8_t u8;
    int8_t i8;
    uint32_t u32;
  } rows[] = {
      {"7.9", 7, 7, 7, 7},
      {"-7.9", -7, 0xF9, -7, 0xFFFFFFF9u},
      {"300", 300, 44, 44, 300},
      {"3e9", 2147483647, 0x00, -1, 3000000000u},
      {"0/0", INT32_MIN, 0x00, 0, 0},
      {"'8'", 11, 22, 33, 44},   // a numeric string is no number: the defaults stay
      {"nil", 11, 22, 33, 44},
  };
  for (const auto& r : rows) {
    put("v", r.expr);
    const int top = lua_gettop(L);
    // The defaults differ from one another and are set anew for each row, so a kept default cannot
    // be confused with another getter's or with the row before.
    int32_t i32 = 11;
    uint8_t u8 = 22;
    int8_t i8 = 33;
    uint32_t u32 = 44;
    EXPECT_EQ(script_table_get_i32(L, "v", &i32, 1), r.i32) << r.expr;
    EXPECT_EQ(script_table_get_u8(L, "v", &u8, 1), r.u8) << r.expr;
    EXPECT_EQ(script_table_get_i8(L, "v", &i8, 1), r.i8) << r.expr;
    EXPECT_EQ(script_table_get_u32(L, "v", &u32, 1), r.u32) << r.expr;
    EXPECT_EQ(i32, r.i32);
    EXPECT_EQ(lua_gettop(L), top);
  }
  int64_t big = 0;
  // 2^63 is one more than INT64_MAX, so the read stops at the limit instead of wrapping.
  put("v", "2^63");
  EXPECT_EQ(script_table_get_i64(L, "v", &big, 1), INT64_MAX);
  put("v", "-2^64");
  EXPECT_EQ(script_table_get_i64(L, "v", &big, 1), INT64_MIN);
  uint16_t u16 = 0;
  put("v", "70000");
  // The 16-bit read wraps: 70000 - 65536 = 4464.
  EXPECT_EQ(script_table_get_u16(L, "v", &u16, 1), uint16_t(70000));
}

TEST_F(ScriptTables, BooleansNumbersAndPointersByTheirTypes) {
  uint8_t b = 9;
  put("flag", "0");
  EXPECT_EQ(script_table_get_bool(L, "flag", &b, 1), 9);  // a number fails the boolean check
  // In Lua the number 0 counts as true, so the unchecked read gives 1.
  EXPECT_EQ(script_table_get_bool(L, "flag", &b, 0), 1);  // only nil and false are false
  put("flag", "false");
  EXPECT_EQ(script_table_get_bool(L, "flag", &b, 1), 0);
  b = 5;
  // The default 5 is not kept here: without the check, an absent field is nil and reads as 0.
  EXPECT_EQ(script_table_get_bool(L, "absent", &b, 0), 0);  // unchecked: nil converts
  float f = 2.0f;
  put("x", "0.1");
  EXPECT_EQ(script_table_get_number(L, "x", &f, 1), 0.1f);
  put("x", "'0.5'");
  // f still holds 0.1 from the read before; the numeric text '0.5' fails the check and is not
  // converted.
  EXPECT_EQ(script_table_get_number(L, "x", &f, 1), 0.1f);
  int marker = 0;
  script_table_set_pointer(L, "p", &marker);
  void* p = nullptr;
  EXPECT_EQ(script_table_get_pointer(L, "p", &p, 1), &marker);
  put("p", "1");
  EXPECT_EQ(script_table_get_pointer(L, "p", &p, 1), &marker);
}

TEST_F(ScriptTables, SettersRoundTripAndANullTextRemovesTheField) {
  const int top = lua_gettop(L);
  script_table_set_int(L, "i", -5);
  // 4000000000 does not fit in a signed 32-bit value, so it shows that the setter and getter stay
  // unsigned throughout.
  script_table_set_uint(L, "u", 4000000000u);
  script_table_set_float(L, "f", 0.25f);
  script_table_set_double(L, "d", 1e300);
  // Stored as a boolean, so 7 comes back as 1.
  script_table_set_bool(L, "b", 7);
  script_table_set_text(L, "t", "words");
  script_table_set_string(L, "s", std::string("more"));
  script_table_set_i64(L, "big", int64_t(1) << 40);
  // A Lua number held as a double cannot represent this value exactly, so only the field's type is
  // checked below.
  script_table_set_u64(L, "ubig", ~uint64_t(0));
  EXPECT_EQ(lua_gettop(L), top);
  int32_t i = 0;
  uint32_t u = 0;
  float f = 0;
  uint8_t b = 0;
  EXPECT_EQ(script_table_get_i32(L, "i", &i, 1), -5);
  EXPECT_EQ(script_table_get_u32(L, "u", &u, 1), 4000000000u);
  EXPECT_EQ(script_table_get_number(L, "f", &f, 1), 0.25f);
  EXPECT_EQ(script_table_get_bool(L, "b", &b, 1), 1);
  std::string text = "keep";
  EXPECT_EQ(script_table_get_string(L, "t", &text, 1), "words");
  EXPECT_EQ(script_table_get_string(L, "s", &text, 1), "more");
  // The text from the previous read stays. Lua could turn the number -5 into a string, but the
  // checked read does not.
  EXPECT_EQ(script_table_get_string(L, "i", &text, 1), "more");  // a number is no string
  int64_t big = 0;
  EXPECT_EQ(script_table_get_i64(L, "big", &big, 1), int64_t(1) << 40);
  EXPECT_EQ(script_table_field_type(L, "ubig"), LUA_TNUMBER);
  EXPECT_EQ(script_table_field_type(L, "t"), LUA_TSTRING);
  script_table_set_text(L, "t", nullptr);
  // A field set to nil is the same as one that was never there.
  EXPECT_EQ(script_table_field_type(L, "t"), LUA_TNIL);
  EXPECT_EQ(script_table_field_type(L, "never"), LUA_TNIL);
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptTables, VectorsReadTheirElementsAndKeepTheValueForAnotherType) {
  const float v[3] = {1.5f, -2.0f, 3.25f};
  script_table_set_vec3(L, "v", v);
  // The nines show which components a read writes: even the three-component read sets w, to 0.
  Vec4 out{9, 9, 9, 9};
  const Vec4 r = script_table_get_vec3(L, "v", &out, 1);
  EXPECT_EQ(r.x, 1.5f);
  EXPECT_EQ(r.y, -2.0f);
  EXPECT_EQ(r.z, 3.25f);
  EXPECT_EQ(r.w, 0.0f);
  put("short", "{1, 2}");
  out = Vec4{9, 9, 9, 9};
  script_table_get_vec3(L, "short", &out, 1);
  EXPECT_EQ(out.y, 2.0f);
  // Elements the table does not have are read as 0, not left at 9.
  EXPECT_EQ(out.z, 0.0f);
  EXPECT_EQ(out.w, 0.0f);
  put("three", "{1, 2, 3}");
  out = Vec4{9, 9, 9, 9};
  script_table_get_vec4(L, "three", &out, 1);
  EXPECT_EQ(out.z, 3.0f);
  EXPECT_EQ(out.w, 0.0f);
  put("n", "4");
  // A field that is no table leaves the whole vector alone with or without the check, unlike the
  // unchecked boolean read, which converts what it finds.
  for (uint8_t check : {uint8_t(1), uint8_t(0)}) {
    out = Vec4{9, 9, 9, 9};
    script_table_get_vec4(L, "n", &out, check);
    EXPECT_EQ(out.x, 9.0f);
    EXPECT_EQ(out.w, 9.0f);
  }
  EXPECT_EQ(lua_gettop(L), 1);
}

}  // namespace
}  // namespace vantor
