// The play's settings table: the script hands the rules of its play to the
// settings binding, which copies the table's fields into script_game_vars.
#pragma once

#include <lua.hpp>

namespace vantor {

struct ScriptContext;

// Reads the table on top of the state's stack into script_game_vars. A
// field the table does not hold, or holds with another type, keeps the
// record's value; the context is not read. The stack is left as it was.
void script_context_read_settings(ScriptContext* context, lua_State* L);

}  // namespace vantor
