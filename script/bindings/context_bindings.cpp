/*
 * Links scripts to the running play's context, which is fetched from the service registry on each
 * call instead of being kept. Listeners are stored as Lua registry references paired with their
 * host, so a listener can be called after the script function that added it has returned.
 */
#include "script/bindings/context_bindings.h"

#include "platform/system/service_registry.h"
#include "script/bindings/binding_support.h"
#include "script/script_number.h"
#include "script/host/script_host.h"
#include "script/host/script_settings.h"

namespace vantor {

namespace {

// Callers that read the context themselves test for null first. The cast relies on the slot
// holding a ScriptContext.
ScriptContext* play_context() { return static_cast<ScriptContext*>(service_registry_get(game_service_slot)); }

}  // namespace

int bind_add_script_listener(lua_State* L) {
  ScriptHost* host = script_host_from_state(L);
  // luaL_ref pops the value, so it must still be on top here. This function has to release the
  // reference unless the list accepts it.
  const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
  ScriptContext* context = play_context();
  // Without a play's context nothing would ever release the reference.
  if (context == nullptr || !script_list_add(context, ScriptRef{host, reference}))
    luaL_unref(L, LUA_REGISTRYINDEX, reference);
  return 0;
}

// A name that is neither text nor a number names no method: nothing is called.
int bind_notify_script_listeners(lua_State* L) {
  const char* name = lua_tolstring(L, 1, nullptr);
  if (name != nullptr) (void)script_list_call(play_context(), name);
  return 0;
}

int bind_get_last_step(lua_State* L) {
  const ScriptContext* context = play_context();
  lua_pushnumber(L, context != nullptr ? context->last_step : 0.0);
  return 1;
}

int bind_get_play_field_name(lua_State* L) {
  const char* name = script_game_services().play_field_name();
  // A null name reaches the script as empty text, not as nil.
  lua_pushstring(L, name != nullptr ? name : "");
  return 1;
}

int bind_apply_game_settings(lua_State* L) {
  if (lua_type(L, -1) != LUA_TTABLE) return 0;
  script_context_read_settings(play_context(), L);
  return 0;
}

int bind_focus_event_start(lua_State* L) {
  for (int i = 1; i <= 3; ++i)
    if (!lua_isnumber(L, i)) return luaL_error(L, "focus_event: the point must be three numbers");
  const Vec4 point = script_to_vec4(L, 1);
  return binding_game_call(L, [&](ScriptGameServices& g) { g.focus_event_start(&point); });
}

}  // namespace vantor
