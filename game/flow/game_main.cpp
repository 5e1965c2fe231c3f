/*
 * Brings the title up, runs frames until one reports quit, and takes everything down again.
 * game_main calls app_init, which starts the platform layer and then game_init, and it calls
 * game_shutdown on both the failed and the normal path. The order in game_init matters, because
 * later steps read the game object, state manager and factory set up by earlier ones.
 * game_shutdown runs on the same globals and leaves the manager and factory pointers null.
 */
#include "game/flow/game_main.h"

#include "game/flow/display_rects.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_states.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "kiln/logging/logging.h"
#include "render/loader/entity_hooks.h"

#include <spdlog/spdlog.h>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace vantor {

namespace {
// Set at the start of game_init, before any service it starts, so a start-up that stops halfway is
// still taken down. game_shutdown clears it first, which turns a second call into a no-op.
bool g_initialised = false;

// Flush-to-zero and denormals-are-zero, under the denormal bits only.
void denormals_flush_to_zero() {
#if defined(__SSE__) || defined(__x86_64__)
  // 0x8000 is flush-to-zero and 0x0040 is denormals-are-zero. Combining them with the current
  // value keeps the rounding mode and exception masks. The register belongs to a thread, so this
  // call changes only the calling one.
  _mm_setcsr(_mm_getcsr() | 0x8040u);
#endif
}

void log_step(const char* name) { spdlog::info("game_init: {}", name); }
}  // namespace

int game_main() {
  const StartupBlock block = startup_block_default();
  if (!app_init(block)) {
    // What initialisation started is stopped again before main gives up.
    game_shutdown();
    return 1;
  }
  FlowServices& services = flow_services();
  while (run_frame() != 1) {
    // A closed window ends the title the way its exit entry does: main
    // returns, so the exit order runs and queued saves are written.
    if (services.title_end_requested()) state_manager_request_quit();
  }
  // Nothing may keep running past main: stop the workers here.
  game_shutdown();
  return 0;
}

bool app_init(const StartupBlock& block) {
  flow_services().platform_layer_init(block);
  return game_init(block);
}

bool game_init(const StartupBlock& block) {
  FlowServices& services = flow_services();
  g_initialised = true;
  log_step("work_queue_start");
  services.work_queue_start();
  log_step("request_params");
  services.request_params_slot_a_set(&request_param_a);
  services.request_params_slot_b_set(&request_param_b);
  GameObject& game = *game_object_get();
  // Only the StartupBlock part is assigned, so the fields GameObject adds keep their values.
  static_cast<StartupBlock&>(game) = block;
  log_step("view_rect_compute");
  // This has to follow the copy, which overwrites the game object's rectangles with those of the
  // block.
  view_rect_compute(game);
  log_step("get_online_services");
  services.get_online_services();
  log_step("network_start");
  services.network_start();
  log_step("service_registry_create");
  services.service_registry_create();
  log_step("state_manager_construct");
  state_manager = new GameStateManager();
  state_manager_construct(*state_manager);
  state_factory = new FlowStateFactory();
  // The manager holds the same pointer as the global, so the factory has to stay alive as long as
  // the manager uses it.
  state_manager->factory = state_factory;
  state_manager_set_listener(*state_manager, &state_listener);
  denormals_flush_to_zero();
  log_step("message_texts_init");
  services.message_texts_init();
  log_step("mt19937_seed");
  services.mt19937_seed(uint32_t(services.time_now() + 1));
  log_step("render_init");
  if (!services.render_init(game.output_width, game.output_height)) {
    if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
      log->error("game_init: the render set-up failed; start-up stops");
    // The state manager, factory and services started so far are left as they are; the caller
    // releases them through game_shutdown.
    return false;
  }
  log_step("data_files_load");
  services.data_files_load();
  log_step("save_data_construct");
  services.save_data_construct();
  services.profile_reset_all();
  services.profile_store_register();
  log_step("drawing_hub_setup");
  // The switch comes from the draw mode copied out of the start-up block above, so it is valid
  // only after that copy.
  services.drawing_hub_setup(render_passes_enabled());
  game_init_hook();
  log_step("platform_services_start");
  services.platform_services_start();
  log_step("play_phase_init");
  services.play_phase_init();
  log_step("sim_worker_create");
  services.sim_worker_create();
  log_step("entity_worker_start");
  services.entity_worker_start();
  log_step("ui_toolkit_init");
  services.ui_toolkit_init();
  log_step("controller_slots_init");
  services.controller_slots_init();
  log_step("state_request_first");
  (void)state_request_first(0);
  // The first frame measures from here, not from the clock's epoch.
  frame_timer().timer_start();
  return true;
}

void game_shutdown() {
  if (!g_initialised) return;
  g_initialised = false;
  FlowServices& services = flow_services();
  // Queued loads finish while everything their completions touch still lives.
  services.work_queue_drain();
  services.json_request_on_shutdown();
  services.save_data_destruct();
  if (state_manager) {
    state_manager_destroy(*state_manager);
    // A state that refused release is still ended here.
    if (state_manager->current) {
      GameState* state = state_manager->current;
      // The pointer is cleared before the state is destroyed, so code run by its destructor cannot
      // reach it through the manager.
      state_manager->current = nullptr;
      if (state_factory) state_factory->destroy(state); else delete state;
    }
    delete state_manager;
    state_manager = nullptr;
  }
  // The factory goes after the manager because ending the last state above may still need it.
  delete state_factory;
  state_factory = nullptr;
  services.ui_toolkit_shutdown();
  services.drawing_hub_release();
  services.entity_worker_stop();
  services.sim_worker_stop();
  services.render_workers_stop();
  services.batch_workers_stop();
  services.platform_services_stop();
  services.sound_layer_stop();
  services.online_services_dispose();
  services.network_cleanup_run();
  // The work queue was drained at the top but is stopped only here, after the other workers and
  // services.
  services.work_queue_stop();
  services.world_exit_clear();
  services.job_queue_shutdown();
  spdlog::info("game_shutdown: workers stopped");
}

}  // namespace vantor
