// The bindings that place the script objects: the two spawner creations
// (each answers the spawner's serial) and the capture circles.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawner_create(lua_State* L);
int bind_spawner_create_at(lua_State* L);
int bind_capture_circle_create(lua_State* L);

}  // namespace vantor
