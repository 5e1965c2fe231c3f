// The libraries a play's state opens besides Lua's own: the thread library
// (plain globals), the script camera library and the game binding library.
#pragma once

#include <lua.hpp>

namespace vantor {

struct ScriptHost;

// Sleeps the calling script thread: with exactly one argument for that many
// seconds, otherwise for 0 seconds (the next step wakes it).
int script_lib_wait(lua_State* L);
// Starts a thread on a function value (with the further arguments) or on
// the global a name gives; answers its index, nil when the pool is full.
int script_lib_thread_start(lua_State* L);
// Hold, release, end and rename a thread by index: true when it exists.
int script_lib_thread_hold(lua_State* L);
int script_lib_thread_unhold(lua_State* L);
int script_lib_thread_end(lua_State* L);
int script_lib_thread_set_name(lua_State* L);
// Runs a script file, as a thread unless a second argument false says so.
int script_lib_run_file(lua_State* L);
int script_lib_dump_stack(lua_State* L);
int script_lib_dump_host_stack(lua_State* L);

int script_lib_camera_enable(lua_State* L);
int script_lib_camera_set_up(lua_State* L);
int script_lib_camera_set_eye(lua_State* L);
int script_lib_camera_set_target(lua_State* L);
int script_lib_camera_move_eye(lua_State* L);
int script_lib_camera_move_target(lua_State* L);
int script_lib_camera_return(lua_State* L);
int script_camera_library_open(lua_State* L);
void script_camera_library_register(ScriptHost* host);

int game_library_open(lua_State* L);
int open_game_library(ScriptHost* host);

// Makes the standard libraries safe for outside scripts: no file access by
// host path, no precompiled chunks, no finalizers written in Lua, no
// console prompt, no hooks of their own, no reach into the registry or the
// host's functions through the debug library, and library calls whose work
// in C the budget bounds. Run right after the standard libraries open.
void script_restrict_libraries(lua_State* L);

}  // namespace vantor
