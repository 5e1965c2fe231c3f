#include "game/flow/content_start.h"

#include "game/flow/flow_services.h"

namespace vantor {

// The primitive batches are already set up by the drawing hub's set-up and
// the other steps have no subsystem yet: nothing runs twice.
void content_systems_start() {
  FlowServices& services = flow_services();
  services.startup_resources_request();
  services.render_front_end_init();
}

}  // namespace vantor
