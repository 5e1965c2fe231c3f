// The library calls a script makes whose work in C the run's budget bounds:
// the string library's pattern functions (find, match, gmatch, gsub) are
// the host's own, with Lua 5.1's pattern rules and a count of their
// matcher's steps; table.sort counts its comparisons; string.rep answers an
// empty result at once. A call that runs past the run's budget or time ends
// the run with its "ran too long" error. Main thread only.
#pragma once

#include <lua.hpp>

namespace vantor {

// Puts the bounded calls in the string and table libraries of L (after the
// standard libraries opened).
void script_bound_library_calls(lua_State* L);

}  // namespace vantor
