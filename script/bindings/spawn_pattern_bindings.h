// The named spawn patterns: load one, count its records and spawn through
// it. Arguments are read as they come, without type tests.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_load_spawn_pattern(lua_State* L);
int bind_count_spawn_pattern(lua_State* L);
int bind_spawn_kind_with_pattern(lua_State* L);
int bind_spawn_from_pattern(lua_State* L);

}  // namespace vantor
