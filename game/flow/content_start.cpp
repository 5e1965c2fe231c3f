#include "game/flow/content_start.h"

#include "data/records/player_record_wallet.h"
#include "game/flow/flow_services.h"

namespace vantor {

void content_systems_start() {
  FlowServices& services = flow_services();
  // The pair is stored crosswise: the first value is the title's second.
  services.render_values_set(const_float_b(), const_float_a());
  services.text_markup_tables_init();
  services.batch_system_init();
  services.draw_command_pool_init();
  services.startup_resources_request();
  services.render_pass_worker_start();
  services.render_front_end_init();
  services.render_passes_init();
}

}  // namespace vantor
