// What the world objects and entities need of the layers above them (game
// flow, the play state, the data store, the removal queue, the statistics):
// one interface that the title's start-up installs. With nothing installed
// every call answers "absent": no data blocks, no removal queue, no step.
#pragma once

#include <cstdint>

#include "core/data_handle.h"

namespace vantor {

class WorldObject;

class WorldServices {
 public:
  virtual ~WorldServices() = default;
  // The handle of the data block registered under the name, or the null handle.
  virtual DataHandle* data_handle_find(DataHandle* out, const char* name) {
    *out = DataHandle{};
    return out;
  }
  // Queues the object once for deferred removal (flag 0x1).
  virtual void entity_queue_removal(WorldObject* object) {}
  // The length of one fixed step in seconds.
  virtual float step_length() { return 0.0f; }
  // Raises best_a of the current statistics record to the count when the
  // count is larger (unsigned).
  virtual void stats_best_a_raise(uint32_t count) {}
};

// The installed services (a do-nothing instance when none is installed).
WorldServices& world_services();
// Installs services (null restores the do-nothing instance); not owned.
void world_services_set(WorldServices* services);

}  // namespace vantor
