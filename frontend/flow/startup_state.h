// The title's first game state: it loads the start-up content, runs the
// sign-in, loads (or creates) the signed-in player's record, shows the error
// pages when that fails and hands over to the front end. A machine of 16
// steps: startup_set_state runs a step's entry, the fixed update its routine.
#pragma once

#include <cstdint>

#include "game/flow/state_manager.h"
#include "platform/threads/timer.h"

namespace vantor {

class UiAnimatedImage;
class UiProgressBar;
class UiStatusText;

class StartupState : public GameState {
 public:
  StartupState();
  ~StartupState() override;
  void initialise() override;          // startup_register_current
  void enter() override;               // startup_enter
  bool release_query() override;       // startup_release
  void fixed_update(float dt) override;  // startup_update
  void variable_update(float t) override;  // startup_animate

  int32_t step = 0;
  uint8_t spare_flag = 0;
  int32_t user = 0;
  uint8_t load_posted = 0;
  uint8_t record_written = 0;
  uint8_t record_touched = 0;
  Timer timer_1;
  Timer timer_2;
};

// Null unless a start-up state lives.
extern StartupState* startup_current;
extern uint8_t startup_done;
StartupState* startup_current_get();
void startup_set_state(StartupState* state, int32_t s);
void startup_return_to_profile(StartupState* state);
int32_t startup_accept_event();
int32_t save_scheduler_idle();
void startup_loading_step(StartupState* state);

// The loads of the start-up step, each behind its owner's interface; the
// title installs them at start-up (before that nothing loads and the queue
// answers idle).
class StartupLoadServices {
 public:
  virtual ~StartupLoadServices() = default;
  // The background image loads' decode workspace, made for the load and
  // given back once it has drained.
  virtual void resource_loader_open() = 0;
  virtual void resource_loader_close() = 0;
  virtual void definition_request(const char* name) = 0;
  // One of the front end's shape files, loaded in the background under the
  // start-up's render-resource name.
  virtual void render_resource_request(const char* name) = 0;
  // The start-up set of images, loaded in the background.
  virtual void resource_set_load() = 0;
  virtual void sound_bank_load_post() = 0;
  // The entity factory's data: the formation images.
  virtual void entity_data_load_post() = 0;
  virtual void script_load_post() = 0;
  virtual bool work_queue_idle() = 0;
  // The background items still to run or complete.
  virtual uint32_t work_queue_outstanding() = 0;
  virtual void game_content_ready() = 0;
  // No set-up of the drawing hub waits for the start-up content.
  virtual void drawing_hub_content_ready() {}
  virtual void camera_update() = 0;
  virtual void ui_startup() = 0;
  virtual void catalogue_rebuild() = 0;
  virtual void job_queue_cancel_all() = 0;
  // The link status of the online services (0 none).
  virtual uint32_t link_status() = 0;
};
StartupLoadServices& startup_load_services();
void startup_load_services_set(StartupLoadServices* services);

// 0 before the load, 1 while the background loads run, 2 finished.
extern uint32_t startup_load_phase;
extern UiStatusText* startup_busy_text;
// Under the busy text while the load runs: the share of the background loads
// done, and a flip-book turning beside it. Both go with the busy text.
extern UiProgressBar* startup_load_bar;
extern UiAnimatedImage* startup_load_flip;
extern uint8_t startup_image_shown;
extern uint8_t startup_lists_made;
extern uint8_t link_restart_pending;

struct StartupNode {
  uint32_t words[4];
};
extern StartupNode* startup_node_pool_a;
extern StartupNode* startup_node_pool_b;

// At the title's shutdown: a title started again in the same process loads
// again.
void startup_load_reset();

// The seconds the state waits before it hands over; tests shorten it.
double& startup_delay_seconds();

GameState* startup_state_make(const StateDescriptor& descriptor);

}  // namespace vantor
