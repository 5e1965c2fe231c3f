// The bindings of the script props and of the view objects: each makes one
// from a named template or definition (answering its id, -1 when none is
// made) and drives it by id afterwards.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_prop_create(lua_State* L);
int bind_prop_set_position(lua_State* L);
int bind_prop_set_attach_position(lua_State* L);
int bind_prop_set_scale(lua_State* L);
int bind_prop_set_rotation(lua_State* L);
int bind_prop_set_attach_rotation(lua_State* L);
int bind_prop_face_entity(lua_State* L);
int bind_prop_attach(lua_State* L);
int bind_prop_show(lua_State* L);
int bind_prop_blink(lua_State* L);
int bind_prop_hide(lua_State* L);
int bind_prop_light(lua_State* L);
int bind_prop_delete(lua_State* L);

int bind_create_view_object(lua_State* L);
int bind_set_view_point_1(lua_State* L);
int bind_set_view_point_2(lua_State* L);
int bind_set_view_point_3(lua_State* L);
int bind_set_view_angles_1(lua_State* L);
int bind_set_view_angles_2(lua_State* L);
int bind_set_view_state_0(lua_State* L);
int bind_set_view_state_1(lua_State* L);
int bind_set_view_state_2(lua_State* L);
int bind_show_view_object(lua_State* L);

}  // namespace vantor
