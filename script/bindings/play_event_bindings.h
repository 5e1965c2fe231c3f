// Play events scripts raise: bonus time, capped so that the time left
// never passes the cap, and spawn events posted to every machine (in
// online play only from the side that holds the session object).
#pragma once

#include <lua.hpp>

namespace vantor {

int bind_add_bonus_time(lua_State* L);
// (x, y, z, kind).
int bind_post_spawn_event_at(lua_State* L);
// (kind) at a point clear of the players.
int bind_post_spawn_event(lua_State* L);

}  // namespace vantor
