// The front end's message elements from the scripts: a text shown for a
// time, plain, with style and title, or once the active user's first
// counter pair has caught up; and every registered element hidden.
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_show_message_counted(lua_State* L);
int bind_show_message(lua_State* L);
int bind_show_message_plain(lua_State* L);
int bind_update_message_elements(lua_State* L);

}  // namespace vantor
