// What the log says of a script that failed: each load or run error once,
// with the script's name, the line and Lua's message.
#pragma once

#include <string>

#include <lua.hpp>

namespace vantor {

struct ScriptErrorText {
  std::string script;  // empty when nothing names it
  int line = 0;        // 0 when unknown
  std::string message;
};

// The error value at the index read as Lua's "name:line: message"; where the
// text names no place, the first Lua function on L's stack from the level on
// gives it (a thread that failed keeps its stack; a negative level looks at
// no stack), and the fallback name stands when even that is missing.
ScriptErrorText script_error_text(lua_State* L, int index, int level, const char* fallback_name);

struct ScriptHost;

// Logs the failure (status: lua_load's or lua_pcall's or lua_resume's) whose
// value lies on top of L, once per play's host and text (every time without
// a host); thread names the script thread it ran on (null for none).
void script_error_report(lua_State* L, int status, int level, const char* fallback_name, const char* thread,
                         ScriptHost* host);

// The message handler of the file runner's protected call: a message that
// names no place gets the place of the first Lua function on the stack.
int script_error_handler(lua_State* L);

}  // namespace vantor
