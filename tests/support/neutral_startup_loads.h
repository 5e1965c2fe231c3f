// The start-up's loads with nothing to load: a test's double overrides only
// what it looks at. The queue answers idle.
#pragma once

#include <cstdint>

#include "frontend/flow/startup_state.h"

namespace vantor::test {

class NeutralStartupLoads : public StartupLoadServices {
 public:
  void resource_loader_open() override {}
  void resource_loader_close() override {}
  void definition_request(const char*) override {}
  void render_resource_request(const char*) override {}
  void resource_set_load() override {}
  void sound_bank_load_post() override {}
  void entity_data_load_post() override {}
  void script_load_post() override {}
  bool work_queue_idle() override { return true; }
  uint32_t work_queue_outstanding() override { return 0; }
  void game_content_ready() override {}
  void camera_update() override {}
  void ui_startup() override {}
  void catalogue_rebuild() override {}
  void job_queue_cancel_all() override {}
  uint32_t link_status() override { return 0; }
};

}  // namespace vantor::test
