#include "script/bindings/context_bindings.h"

#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/host/script_settings.h"

namespace vantor {

int bind_apply_game_settings(lua_State* L) {
  if (lua_type(L, -1) != LUA_TTABLE) return 0;
  auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot));
  script_context_read_settings(context, L);
  return 0;
}

}  // namespace vantor
