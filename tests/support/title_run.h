// Starting and ending the title inside a test as its own run does: the
// start-up table's globals, the host connected to the sample data root and a
// user folder, the title's services installed, game initialisation run; at
// the end the exit thunks, the host let go and what game initialisation made
// that no shutdown step ends freed.
//
// Header only, so that only the tests that include it link the title.
#pragma once

#include <filesystem>

#include "frontend/flow/startup_state.h"
#include "game/data/data_params.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/flow/flow_services.h"
#include "init/host_connections.h"
#include "init/start_table.h"
#include "init/title_start.h"
#include "platform/system/service_registry.h"
#include "support/source_dir.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor::test {

inline void title_host_connect_sample(const std::filesystem::path& user) {
  title_host_connect(std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game", user);
}

// False when game initialisation failed. Like the title's own run, it
// begins with the start-up table's globals.
inline bool title_start(const std::filesystem::path& user) {
  title_globals_start();
  title_host_connect_sample(user);
  title_services_install();
  return app_init(startup_block_default());
}

// The title's frames until the start-up's load has finished (its steps
// after the background queue drained included); false when the frames ran
// out first.
inline bool title_frames_until_loaded(int frames = 5000) {
  for (int i = 0; i < frames && startup_load_phase != 2; ++i) (void)run_frame();
  return startup_load_phase == 2;
}

// Game initialisation makes a new registry and loads the core file again;
// what an earlier initialisation in this process left is freed here.
inline void title_data_release() {
  data_stop();
  ui_teardown();
  delete service_registry;
  service_registry = nullptr;
}

// After game_shutdown: the exit thunks, as after the title's own run, then
// the host let go.
inline void title_end() {
  title_globals_exit();
  title_host_disconnect();
  flow_services_set(nullptr);
  title_data_release();
}

}  // namespace vantor::test
