// A headless play for tests: the title's services installed on the sample
// data root, game initialisation run (the entity worker among its threads),
// the flat default play field built for a session and held by the play
// state, the entity grid allocated, the render-pass workers created as a
// play's start does, and a game state whose fixed update runs what a play's
// step does with the world: the removal flush, then the participant walk,
// the world-object walk and the shots' walk, and whose variable update runs the per-frame world
// update (the render passes' hand-over, the world objects' submission).
// Frames are the title's own run_frame with a clock that reports exactly one
// fixed step per frame. Objects the test makes are the world lists' own: the
// stop (game shutdown) deletes what is left.
//
// Header only, so that only the tests that include it link the title.
#pragma once

#include <filesystem>
#include <memory>

#include "entities/entity/entity.h"
#include "entities/kind_play_steps.h"
#include "entities/participants/participant_services.h"
#include "entities/rewards/reward_object.h"
#include "entities/world_services.h"
#include "game/flow/constants.h"
#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/play/participant_join.h"
#include "game/play/play_field.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/world/removal_queue.h"
#include "game/flow/state_manager.h"
#include "game/world/world_frame.h"
#include "game/world/world_walks.h"
#include "init/host_connections.h"
#include "init/start_table.h"
#include "init/title_start.h"
#include "platform/system/service_registry.h"
#include "render/scene/scene_mode.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor::test {

// One fixed step's time on every frame.
class SteppedFrameClock : public FrameClock {
 public:
  double timer_elapsed_seconds() override { return double(flow_constants::kFixedStep); }
  void timer_start() override {}
};

// The world's part of a play's fixed step.
class HarnessPlayState : public GameState {
 public:
  void fixed_update(float dt) override {
    entity_removal_flush();
    participants_step(nullptr, dt);
    world_objects_step(nullptr, dt);
    kind_step_a();
    kind_step_b();
    kind_step_c();
    kind_step_d();
    kind_step_e();
    rewards_attract_step();
    ++steps;
  }
  void variable_update(float t) override {
    world_frame_update(nullptr, t);
    ++frames;
  }
  int steps = 0;
  int frames = 0;
};

class PlayHarness {
 public:
  PlayHarness() = default;
  PlayHarness(const PlayHarness&) = delete;
  PlayHarness& operator=(const PlayHarness&) = delete;
  ~PlayHarness() { stop(); }

  // False when game initialisation failed (nothing is left to stop then
  // but the host connection).
  bool start() {
    title_data_release();
    title_globals_start();
    user_ = std::make_unique<TempDir>();
    title_host_connect_sample(user_->path());
    title_services_install();
    started_ = true;
    if (!app_init(startup_block_default()) || !state_manager) return false;
    // A session for the field: the default one (its item finds no record).
    session_ = std::make_unique<PlaySessionObject>();
    session_->data_id = -1;
    play_field_build(session_.get());
    if (!play_state().play_field) return false;
    flow_services().render_workers_create();
    play_prepare_grids();
    participant_join_listener_start();
    saved_state_ = state_manager->current;
    state_manager->current = &state;
    frame_timer_set(&clock_);
    // The scene of play, as the play session state sets it.
    scene_mode_set(kPlaySceneMode);
    return true;
  }

  // One frame of the title; its fixed-step result.
  uint8_t frame() { return run_frame(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) (void)run_frame();
  }

  void stop() {
    if (!started_) return;
    started_ = false;
    frame_timer_set(nullptr);
    scene_mode_set(0);
    if (state_manager && state_manager->current == &state) state_manager->current = saved_state_;
    play_field_release(session_.get());
    session_.reset();
    participant_join_listener_stop();
    game_shutdown();
    title_globals_exit();
    title_host_disconnect();
    flow_services_set(nullptr);
    world_services_set(nullptr);
    participant_services_set(nullptr);
    title_data_release();
    user_.reset();
  }

  HarnessPlayState state;

 private:
  bool started_ = false;
  std::unique_ptr<TempDir> user_;
  std::unique_ptr<PlaySessionObject> session_;
  GameState* saved_state_ = nullptr;
  SteppedFrameClock clock_;
};

}  // namespace vantor::test
