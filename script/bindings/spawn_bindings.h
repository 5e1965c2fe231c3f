// The spawn bindings: each tests its tested arguments in order (a wrong one
// raises the binding's own error), reads its arguments in order, applies
// the kind gate and makes one spawn call of the game.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_spawn_entity_placed(lua_State* L);
int bind_spawn_entity_placed_alt(lua_State* L);
int bind_spawn_entity_at(lua_State* L);
int bind_spawn_entity_at_corners(lua_State* L);
int bind_spawn_entity_at_corner(lua_State* L);
int bind_spawn_ring_around_target(lua_State* L);
int bind_spawn_edge_row(lua_State* L);
int bind_spawn_entity_line(lua_State* L);
int bind_spawn_entity_line_facing(lua_State* L);
int bind_spawn_ring_centre(lua_State* L);
int bind_spawn_ring_upright(lua_State* L);
int bind_spawn_ring_origin(lua_State* L);
int bind_spawn_ring_inclined(lua_State* L);
int bind_spawn_ring_rotated(lua_State* L);
int bind_spawn_ring_at_depth(lua_State* L);
int bind_spawn_ring_at_depth_turned(lua_State* L);
int bind_spawn_edge_row_facing(lua_State* L);
int bind_spawn_entity_scatter(lua_State* L);
int bind_spawn_cluster(lua_State* L);
int bind_spawn_scatter_at_object(lua_State* L);
int bind_spawn_ring_at_object(lua_State* L);
int bind_spawn_ring_at_origin(lua_State* L);
int bind_spawn_ring_at(lua_State* L);
int bind_get_far_corner(lua_State* L);

}  // namespace vantor
