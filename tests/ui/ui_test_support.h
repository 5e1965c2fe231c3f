// A toolkit set up over a fake game object and play phase, and recording
// elements that log their notifications, updates, draws and destruction.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/loader/draw_pools.h"
#include "coloured_quad.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "sound/sound_layer.h"
#include "ui/widgets/ui_frame.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "support/null_ui_services.h"

namespace vantor {

// A screen's element that takes every pad event it is offered and keeps
// the keys of those that carry one (the UI step offers an empty event each
// frame).
class PadTaker : public UiElement {
 public:
  PadTaker() { ui_element_set_pointer_target(this, 1); }
  bool handle_input(int32_t kind, const UiInputEvent* event) override {
    if (kind == kUiInputList && event != nullptr && event->reserved_word != 0) keys.push_back(event->reserved_word);
    return kind == kUiInputList;
  }
  std::vector<uint32_t> keys;
};

// Records the ids the UI triggers, whether or not a sound layer plays them.
class SoundRecorder {
 public:
  SoundRecorder() {
    ids().clear();
    sound_trigger_observer_set(&note);
  }
  ~SoundRecorder() { sound_trigger_observer_set(nullptr); }
  // The ids since the last take, in order.
  static std::vector<uint32_t> take() {
    std::vector<uint32_t> out;
    out.swap(ids());
    return out;
  }
  static void clear() { ids().clear(); }

 private:
  static std::vector<uint32_t>& ids() {
    static std::vector<uint32_t> v;
    return v;
  }
  static void note(int32_t id) { ids().push_back(uint32_t(id)); }
};

// The game object's three rectangles, its flag and mode word, and the play.
class FakeUiGame : public test::NullUiGameServices {
 public:
  void screen_rect(int32_t n, float out[4]) override {
    static const float rects[3][4] = {{0, 0, 1280, 720}, {32, 18, 1248, 702}, {64, 36, 1216, 684}};
    for (int i = 0; i < 4; ++i) out[i] = rects[n][i];
  }
  uint8_t display_flag() override { return flag; }
  uint32_t mode_word() override { return 1; }
  float step_length() override { return 1.0f / 60.0f; }
  uint8_t play_is_suspended() override { return suspended; }
  uint8_t play_phase_is_zero_or_three() override { return phase_zero_or_three; }
  void image_registry_frame_hook() override { ++registry_hooks; }
  void model_views_draw_layer(int32_t layer) override { model_view_layers.push_back(layer); }

  uint8_t flag = 0;
  uint8_t suspended = 0;
  uint8_t phase_zero_or_three = 1;
  int registry_hooks = 0;
  std::vector<int32_t> model_view_layers;
};

using EventLog = std::vector<std::string>;

// Logs "name:event" for the stage notifications, "name:destroyed" from its
// destructor, and counts its updates and draws.
class RecordingLayer : public UiLayer {
 public:
  RecordingLayer(std::string name, EventLog* log) : name_(std::move(name)), log_(log) {}
  ~RecordingLayer() override {
    if (log_) log_->push_back(name_ + ":destroyed");
  }
  void on_stage_enter_begin(UiStageRef* s) override {
    note("enter_begin");
    UiLayer::on_stage_enter_begin(s);
  }
  void on_stage_leave_end(UiStageRef* s) override {
    note("leave_end");
    UiLayer::on_stage_leave_end(s);
  }
  void on_stage_enter_end(UiStageRef* s) override {
    note("enter_end");
    UiLayer::on_stage_enter_end(s);
  }
  void on_stage_leave_begin(UiStageRef* s) override {
    note("leave_begin");
    UiLayer::on_stage_leave_begin(s);
  }
  void update(float dt) override {
    ++updates;
    last_dt = dt;
  }
  void draw() override { ++draws; }

  int updates = 0;
  int draws = 0;
  float last_dt = 0.0f;

 private:
  void note(const char* what) {
    if (log_) log_->push_back(name_ + ":" + what);
  }
  std::string name_;
  EventLog* log_;
};

// ui_setup over the fake game; everything is torn down afterwards.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    ui_frame_counter_set(0);
    ui_setup();
  }
  void TearDown() override {
    ui_teardown();
    ui_modal_clear();
    ui_game_services_set(nullptr);
  }
  // One UI update with the fake step.
  void step(float dt = 1.0f / 60.0f) {
    ui_step_begin();
    ui_frame_update(dt);
    ui_step_end();
  }
  // The entries of one per-layer list.
  static std::vector<UiElement*> listed(int32_t layer) {
    std::vector<UiElement*> out;
    const UiDrawList& list = ui_manager_get()->layer_lists[layer];
    for (int32_t i = 0; i < list.count; ++i) out.push_back(list.entries[i].element);
    return out;
  }
  static const UiDrawEntry* entry_of(const UiElement* e) {
    const UiDrawList& list = ui_manager_get()->update_list;
    for (int32_t i = 0; i < list.count; ++i)
      if (list.entries[i].element == e) return &list.entries[i];
    return nullptr;
  }

  FakeUiGame game_;
};

}  // namespace vantor
