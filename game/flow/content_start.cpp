#include "game/flow/content_start.h"

#include "game/flow/flow_services.h"

namespace vantor {

// The primitive batches themselves are set up by the drawing hub's set-up;
// the other steps have no subsystem yet.
void content_systems_start() {
  FlowServices& services = flow_services();
  services.batch_system_init();
  services.startup_resources_request();
  services.render_front_end_init();
}

}  // namespace vantor
