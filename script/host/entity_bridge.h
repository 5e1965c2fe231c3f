// The script host's side of the entity bridge: the table reads and the
// registry references of the play's script host (the registry's script
// host slot), on the calling state or on a pooled script thread.
#pragma once

#include "core/bases/entity_script_bridge.h"

namespace vantor {

EntityScriptBridge& script_entity_bridge();

}  // namespace vantor
