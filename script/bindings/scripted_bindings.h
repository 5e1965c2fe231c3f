// The bindings of the scripted entities: their creation (at a position or
// at the play's anchor), the current entity's position and vector, the
// view objects that show or follow it, the flag and effect of an entity
// found by its serial, the script-driven entity and a capture circle at a
// position.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_create_scripted_entity(lua_State* L);
int bind_create_scripted_entity_at_anchor(lua_State* L);
int bind_get_scripted_entity_position(lua_State* L);
int bind_copy_entity_timer_to_view(lua_State* L);
int bind_set_scripted_entity_vector(lua_State* L);
int bind_attach_scripted_entity_to_view(lua_State* L);
int bind_set_scripted_entity_flag(lua_State* L);
int bind_scripted_entity_effect(lua_State* L);
int bind_create_script_driven_entity(lua_State* L);
int bind_spawn_capture_circle_at(lua_State* L);

}  // namespace vantor
