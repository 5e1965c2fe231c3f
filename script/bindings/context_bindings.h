// The bindings of the play's own script machinery.
#pragma once

#include <lua.hpp>

namespace vantor {

// Hands the settings table (the value on top of the stack) to the settings
// reader. A top value that is no table is ignored: the reader's raw field
// access needs a table.
int bind_apply_game_settings(lua_State* L);
// Takes the camera to a point (x, y, z) with the first participant's focus
// event.
int bind_focus_event_start(lua_State* L);

}  // namespace vantor
