// A front end that records what the play phase posts, and a fixture that
// puts the play phase, play state and their neighbours back to their
// initial values around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "core/objects/element_registry.h"
#include "game/flow/game_object.h"
#include "game/play/play_field.h"
#include "game/play/play_phase.h"
#include "game/play/play_front_end_absent.h"
#include "game/play/play_state.h"
#include "game/flow/state_manager.h"
#include "render/camera/projection.h"
#include "render/hub/drawing_hub.h"

namespace vantor::testing {

class RecordingFrontEnd : public AbsentPlayFrontEnd {
 public:
  void front_end_pause_open() override { calls.push_back("pause_open"); }
  void action_dispatch_event(int32_t event) override {
    calls.push_back("event " + std::to_string(event));
  }
  void resume_panel_open() override { calls.push_back("resume_panel"); }
  uint8_t ui_overlay_stage_active() override { return overlay_active; }
  void ui_overlay_stage_reset() override { calls.push_back("overlay_reset"); }
  void ui_overlay_show(int32_t kind) override { calls.push_back("overlay " + std::to_string(kind)); }

  std::vector<std::string> calls;
  uint8_t overlay_active = 0;
};

// A registry member whose blocking answer the test sets.
class FixedBlockingScreen : public RegisteredElement {
 public:
  FixedBlockingScreen() { element_registry_add(this); }
  ~FixedBlockingScreen() override { element_registry_remove(this); }
  bool registry_blocking() override { return blocks; }
  void registry_hide() override {}
  bool blocks = false;
};

class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    play_phase_block_reset();
    play_front_end_set(&front);
    action_queue_clear(action_queue_get());
    camera_freeze_flag = 0;
    drawing_hub = nullptr;
    play_state().participants.clear();
    play_state_reset_global();
    state_manager_construct(manager);
    manager.current = &current;
    state_manager = &manager;
    saved_mode = game_object_get()->display_mode;
  }
  void TearDown() override {
    manager.current = nullptr;
    state_manager = nullptr;
    play_front_end_set(nullptr);
    camera_freeze_flag = 0;
    play_state().participants.clear();
    // The next test finds the play state as a title start leaves it.
    play_state_reset_global();
    play_phase_block_reset();
    game_object_get()->display_mode = saved_mode;
  }
  int32_t phase() const { return play_phase_block().play_phase.load(); }
  void set_phase(int32_t p) { play_phase_block().play_phase = p; }

  RecordingFrontEnd front;
  GameStateManager manager;
  GameState current;
  uint32_t saved_mode = 0;
};

}  // namespace vantor::testing
