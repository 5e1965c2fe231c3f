// The bindings that place the script objects: the two spawner creations
// (each answers the spawner's serial) and the teleporter pads' creation
// (answers the serial) and one-way link by serial.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawner_create(lua_State* L);
int bind_spawner_create_at(lua_State* L);
int bind_teleporter_create(lua_State* L);
int bind_teleporter_link(lua_State* L);

}  // namespace vantor
