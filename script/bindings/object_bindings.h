// The bindings that place the script objects: the two spawner creations
// (each answers the spawner's serial) and the setters of a spawner found by
// its serial, the ring spawners, the capture circles and the disguised
// splitters.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawn_kind81(lua_State* L);
int bind_spawn_kind81_at(lua_State* L);
int bind_named_spawn(lua_State* L);
int bind_set_kind81_f2(lua_State* L);
int bind_set_kind81_f1(lua_State* L);
int bind_set_kind81_a(lua_State* L);
int bind_spawn_kind52(lua_State* L);
int bind_spawn_kind52_at_object(lua_State* L);
int bind_spawn_kind40(lua_State* L);
int bind_spawn_kind67(lua_State* L);
int bind_spawn_kind67_at(lua_State* L);

}  // namespace vantor
