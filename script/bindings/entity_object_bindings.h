// The two entity kinds only scripts place, the capture zone (type 58) and
// the teleporter pad (type 60), addressed afterwards by the id their
// creation answers; a ring of factory entities around a zone; and the
// shared state of the pattern-spawned kind module.
#pragma once

#include <lua.hpp>

namespace vantor {

// (x, y, z, balance limit): answers the zone's id.
int bind_create_entity58(lua_State* L);
// (x, y, z): answers the pad's id.
int bind_create_entity60(lua_State* L);
// (a, b): pad a's link becomes pad b (none when no pad has id b).
int bind_link_entity60(lua_State* L);
// (id, kind, radius, count) around the zone.
int bind_spawn_ring_at_entity58(lua_State* L);
// The absolute balance ratio of the zone; 0.0 when no zone has the id.
int bind_get_entity58_ratio(lua_State* L);
int bind_reset_kind_state(lua_State* L);
int bind_arm_kind_state(lua_State* L);
int bind_disarm_kind_state(lua_State* L);

}  // namespace vantor
