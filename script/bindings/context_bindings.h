// The bindings of the play's own script machinery.
#pragma once

#include <lua.hpp>

namespace vantor {

// Hands the settings table (the value on top of the stack) to the settings
// reader. A top value that is no table is ignored: the reader's raw field
// access needs a table.
int bind_apply_game_settings(lua_State* L);
// Makes the value on top of the stack a listener of the play (a new
// registry reference each call), and calls a named method on every listener.
int bind_add_script_listener(lua_State* L);
int bind_notify_script_listeners(lua_State* L);
// The step the script clock last advanced by (0.0 without a play's context),
// and the name of the play field.
int bind_get_last_step(lua_State* L);
int bind_get_play_field_name(lua_State* L);
// Takes the camera to a point (x, y, z) with the first participant's focus
// event.
int bind_focus_event_start(lua_State* L);

}  // namespace vantor
