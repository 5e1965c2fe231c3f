// The entity layer's exit-time clean-up, run once from game shutdown after
// the work queue has stopped.
#pragma once

namespace vantor {

// Deletes every member of the global object lists (the kind lists first, then
// the world-object list), the render objects they left for removal and the
// strips, then the definition cache's records and every loaded definition.
void world_exit_clear();

}  // namespace vantor
