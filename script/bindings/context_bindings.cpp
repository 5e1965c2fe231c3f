#include "script/bindings/context_bindings.h"

#include "platform/system/service_registry.h"
#include "script/bindings/binding_support.h"
#include "script/script_number.h"
#include "script/host/script_host.h"
#include "script/host/script_settings.h"

namespace vantor {

int bind_apply_game_settings(lua_State* L) {
  if (lua_type(L, -1) != LUA_TTABLE) return 0;
  auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot));
  script_context_read_settings(context, L);
  return 0;
}

int bind_focus_event_start(lua_State* L) {
  for (int i = 1; i <= 3; ++i)
    if (!lua_isnumber(L, i)) return luaL_error(L, "focus_event: the point must be three numbers");
  const Vec4 point = script_to_vec4(L, 1);
  return binding_game_call(L, [&](ScriptGameServices& g) { g.focus_event_start(&point); });
}

}  // namespace vantor
