// The real title on the sample game root, headless, plays the sample item:
// the front end requests the play, the play state constructs, starts (its
// script runs and gives the round its rules) and enters the session; the
// fixed steps advance the play time and the script; at the time allowance
// the round ends and the end countdown starts; an input event ends play;
// the teardown runs the results once and the front end is current again.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/bases/play_owned_objects.h"
#include "core/bases/shaped_kind.h"
#include "data/records/player_record_services.h"
#include "frontend/model/front_end_state.h"
#include "frontend/flow/play_session_state.h"
#include "game/flow/flow_states.h"
#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/play/play_phase.h"
#include "game/scoring/play_results.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "platform/system/service_registry.h"
#include "script/constants.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"
#include "tools/sample_scripts.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

// Frames the title may take before the test gives up on it.
constexpr int kFrameLimit = 6000;

struct Seen {
  bool requested = false;
  bool started = false;
  std::string name;
  int32_t game_mode = -1;
  float time_allowance = 0.0f;
  bool script_registered = false;
  bool field_built = false;
  int32_t phase_entered = -1;
  int steps_running = 0;
  bool time_advanced = false;
  bool clock_advanced = false;
  bool round_over = false;
  bool end_sounds_played = false;
  float countdown = 0.0f;
  float play_time_at_end = 0.0f;
  int32_t handled = -1;
  bool returned = false;
  uint32_t current_kind = 0;
  // The kept results of the play: there, with the item's id and the
  // default flow's points.
  bool results_kept = false;
  int32_t results_data_id = 0;
  int32_t session_data_id = -1;
  int32_t results_points = 0;
  int32_t phase_after = -1;
  int32_t reason_after = -1;
  bool slots_empty = false;
  bool owned_empty = false;
  bool field_gone = false;
  bool hud_under_screen_parent = false;
  bool hud_shown_in_play = false;
  std::string hud_score_text;
  int64_t own_score = -1;
  bool hud_gone = false;
  std::string hud_label_text;
  std::string hud_label_expected;
  uint8_t hud_label_shown = 0;
  int frames = 0;
} g_seen;

class PlayingClock : public test::SteppedClock {
 public:
  // Two fixed steps a frame (the frame's catch-up), so the play's seconds
  // pass in half the frames.
  PlayingClock() : SteppedClock(2.0 / 60.0) {}

 private:
  PlaySessionObject* session() { return play_session_current(); }
  void step() override {
    ++g_seen.frames;
    if (g_seen.frames >= kFrameLimit) state_manager_request_quit();
    switch (stage_) {
      case 0:
        // The front end's request, once the title stands at its first state.
        if (g_seen.frames < 3) return;
        play_request_item(0);
        g_seen.requested = true;
        stage_ = 1;
        return;
      case 1: {
        PlaySessionObject* s = session();
        if (!s) return;
        g_seen.started = true;
        g_seen.name = s->name;
        g_seen.session_data_id = s->data_id;
        g_seen.game_mode = script_game_vars.game_mode;
        g_seen.time_allowance = script_game_vars.time_allowance;
        g_seen.script_registered = service_registry_get(game_service_slot) == s->script_context && s->script_context;
        g_seen.field_built = s->play_field && play_field_shape.get() == s->play_field;
        g_seen.phase_entered = play_phase_block().play_phase.load();
        first_time_ = script_game_vars.play_time;
        first_clock_ = s->script_context->script_clock;
        stage_ = 2;
        return;
      }
      case 2: {
        PlaySessionObject* s = session();
        if (!s) return;
        ++g_seen.steps_running;
        g_seen.time_advanced = script_game_vars.play_time > first_time_;
        // The script clock runs while the script camera has the view only;
        // the script's threads are stepped: its entry has finished its waits
        // (the scripted entities' handlers run on threads of their own).
        g_seen.clock_advanced = false;
        if (s->script_context->host && s->script_context->host->pool) {
          g_seen.clock_advanced = true;
          for (const ScriptThread* t : s->script_context->host->pool->active)
            if (t->name == script_constants::kEntryFunction && t->run_state != kThreadFinished)
              g_seen.clock_advanced = false;
        }
        if (UiHudLayer* layer = hud_layer_current) {
          g_seen.hud_under_screen_parent = ui_element_get_parent(layer) == ui_manager_screen_parent_get();
          g_seen.hud_shown_in_play = hud_shown == 1;
          if (auto* panel = dynamic_cast<UiHudScorePanel*>(layer->display_root->main_panel))
            g_seen.hud_score_text = ui_text_get_string(panel->score_counter->number);
          g_seen.own_score = play_record_get(play_state(), -1)->score;
          // The labels switched on over the lowest target, the player's
          // participant, for one frame.
          if (labels_ == 0) {
            script_game_vars.hud_target_labels = 1;
            labels_ = 1;
          } else if (labels_ == 1) {
            UiText* label = layer->display_root->value_label;
            g_seen.hud_label_text = ui_text_get_string(label);
            g_seen.hud_label_shown = label->visible;
            char expected[96];
            std::snprintf(expected, sizeof expected, hud_constants::kValueLabelFormat,
                          play_record_get(play_state(), -1)->level);
            g_seen.hud_label_expected = expected;
            script_game_vars.hud_target_labels = 0;
            labels_ = 2;
          }
        }
        if (play_phase_block().end_countdown.load() <= 0.0f) return;
        g_seen.round_over = script_game_vars.round_over != 0;
        g_seen.end_sounds_played = script_game_vars.end_sounds_played != 0;
        g_seen.countdown = play_phase_block().end_countdown.load();
        g_seen.play_time_at_end = script_game_vars.play_time;
        // One input event with a countdown-cutting bit, as the UI routes it.
        UiManager* ui = ui_manager_get();
        if (ui && ui->fallback_handler) {
          UiInputEvent event;
          ui_event_set(event, 2, 0, 0.0f);
          g_seen.handled = ui->fallback_handler->handle_event(nullptr, 1, &event);
        }
        stage_ = 3;
        return;
      }
      case 3: {
        if (!state_manager || !state_manager->current) return;
        GameState* current = state_manager->current;
        if (!dynamic_cast<FrontEndState*>(current)) return;
        g_seen.returned = true;
        g_seen.current_kind = current->descriptor ? current->descriptor->kind() : 0;
        if (const PlayResults* kept = last_play_results_get()) {
          g_seen.results_kept = true;
          g_seen.results_data_id = kept->data_id;
          g_seen.results_points = kept->points;
        }
        g_seen.phase_after = play_phase_block().play_phase.load();
        g_seen.reason_after = play_phase_block().end_reason.load();
        g_seen.slots_empty = !service_registry_get(game_service_slot) && !service_registry_get(play_rules_slot) &&
                             !service_registry_get(script_service_slot);
        g_seen.owned_empty = play_owned_objects_empty();
        g_seen.field_gone = play_field_shape.get() == nullptr;
        g_seen.hud_gone = hud_layer_current == nullptr && hud_shown == 0;
        state_manager_request_quit();
        stage_ = 4;
        return;
      }
      default:
        return;
    }
  }
  int stage_ = 0;
  int labels_ = 0;
  float first_time_ = 0.0f;
  float first_clock_ = 0.0f;
};

TEST(TitlePlayTest, TheSampleItemIsPlayedToItsEndAndTheFrontEndReturns) {
  vantor::test::TempDir dir;
  test::HeadlessTitle title;
  title.title_main = &test::game_main_with<PlayingClock>;
  // The clock measures every frame: the frames need not wait for the display.
  title.extra_args = {"--present_pacing=false"};
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), std::move(title));

  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_seen.requested);
  ASSERT_TRUE(g_seen.started) << "after " << g_seen.frames << " frames";
  EXPECT_EQ(g_seen.name, tools::kSampleItemName);
  EXPECT_EQ(g_seen.game_mode, 2);
  EXPECT_EQ(g_seen.time_allowance, tools::kSamplePlaySeconds);
  EXPECT_TRUE(g_seen.script_registered);
  EXPECT_TRUE(g_seen.field_built);
  EXPECT_EQ(g_seen.phase_entered, kPhaseRunning);
  EXPECT_TRUE(g_seen.time_advanced);
  EXPECT_TRUE(g_seen.clock_advanced);
  // The round ended at the allowance: about 180 steps of running play.
  EXPECT_TRUE(g_seen.round_over);
  EXPECT_TRUE(g_seen.end_sounds_played);
  EXPECT_GT(g_seen.countdown, 0.0f);
  EXPECT_GE(g_seen.play_time_at_end, tools::kSamplePlaySeconds);
  EXPECT_LT(g_seen.play_time_at_end, tools::kSamplePlaySeconds + 0.1f);
  EXPECT_EQ(g_seen.handled, 1);
  ASSERT_TRUE(g_seen.returned);
  EXPECT_EQ(g_seen.current_kind, kStateFrontEnd);
  EXPECT_TRUE(g_seen.results_kept);
  EXPECT_EQ(g_seen.results_data_id, g_seen.session_data_id);
  EXPECT_GE(g_seen.results_points, tools::kSampleResultPoints[0]);
  EXPECT_EQ(g_seen.phase_after, kPhaseIdle);
  EXPECT_EQ(g_seen.reason_after, 0);
  EXPECT_TRUE(g_seen.slots_empty);
  EXPECT_TRUE(g_seen.owned_empty);
  EXPECT_TRUE(g_seen.field_gone);
  // The HUD is up during play under the screen parent, with the own score.
  EXPECT_TRUE(g_seen.hud_under_screen_parent);
  EXPECT_TRUE(g_seen.hud_shown_in_play);
  // The counter groups its digits ("2,775").
  std::string shown = g_seen.hud_score_text;
  shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
  EXPECT_EQ(shown, std::to_string(g_seen.own_score));
  // Its value label follows the lowest target.
  EXPECT_EQ(g_seen.hud_label_text, g_seen.hud_label_expected);
  EXPECT_EQ(g_seen.hud_label_shown, 1);
  EXPECT_TRUE(g_seen.hud_gone);
}

}  // namespace
}  // namespace vantor::host
