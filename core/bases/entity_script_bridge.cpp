#include "core/bases/entity_script_bridge.h"

namespace vantor {

namespace {
EntityScriptBridge g_absent;
EntityScriptBridge* g_bridge = &g_absent;
}  // namespace

EntityScriptBridge& entity_script_bridge() { return *g_bridge; }

void entity_script_bridge_set(EntityScriptBridge* bridge) { g_bridge = bridge ? bridge : &g_absent; }

}  // namespace vantor
