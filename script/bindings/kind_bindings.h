// The bindings of the kinds' script objects: the zones, the direction
// markers, the bonus pickups, the drifter group and the formations.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawn_kind28_at(lua_State* L);
int bind_spawn_kind28(lua_State* L);
int bind_marker_spawn(lua_State* L);
int bind_pickup_spawn(lua_State* L);
int bind_companion_run(lua_State* L);
int bind_companion_ability(lua_State* L);
int bind_drifters_reset(lua_State* L);
int bind_drifters_mark(lua_State* L);
int bind_drifters_unmark(lua_State* L);
int bind_formation_image_load(lua_State* L);
int bind_formation_point_count(lua_State* L);
int bind_formation_spawn_type68(lua_State* L);
int bind_formation_spawn_type80(lua_State* L);

}  // namespace vantor
