// The template every binding follows: tests before reads, the script's
// error raised with the binding's own message, and the one game call made
// so that nothing of C++ (an exception, a live object) crosses Lua's error
// jumps.
#pragma once

#include <lua.hpp>

#include "script/constants.h"
#include "script/script_game.h"

namespace vantor {

inline bool binding_is_bool(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
// True when every argument from first to last is a number.
inline bool numbers_at(lua_State* L, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (!lua_isnumber(L, i)) return false;
  return true;
}
inline uint8_t binding_bool(lua_State* L, int index) { return lua_toboolean(L, index) ? 1 : 0; }
// The error of a spawn count past the limit.
inline int binding_count_refused(lua_State* L, const char* binding) {
  return luaL_error(L, "%s: the count is more than %d", binding, int(script_constants::kSpawnCountLimit));
}

// Makes the game call; a failure inside the game becomes the script's error.
template <typename Call>
int binding_game_call(lua_State* L, Call&& call) {
  bool failed = false;
  try {
    call(script_game_services());
  } catch (...) {
    failed = true;
  }
  if (failed) return luaL_error(L, script_constants::kGameCallFailed);
  return 0;
}

}  // namespace vantor
