// The bindings that place the script objects: the two spawner creations
// (each answers the spawner's serial) and the teleporter pads' creation
// (answers the serial) and one-way link by serial, the capture zones (x, y,
// z and the balance limit; answers the zone's index) with the reading of a
// zone's ratio, and the capture circles.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawner_create(lua_State* L);
int bind_spawner_create_at(lua_State* L);
int bind_ring_spawner_create(lua_State* L);
int bind_ring_spawner_create_at_object(lua_State* L);
int bind_teleporter_create(lua_State* L);
int bind_teleporter_link(lua_State* L);
int bind_capture_zone_create(lua_State* L);
int bind_capture_zone_ratio(lua_State* L);
int bind_capture_circle_create(lua_State* L);

}  // namespace vantor
