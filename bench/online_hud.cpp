// Per-frame cost of the online HUD of a networked match with eight
// participants (two teams, every one in the world with a name tag, the own
// team's four in the bottom row): one UI update with the HUD on the main
// stage, which runs the overlay's update, the rows, the tags and the clock.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_online.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_frame.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "tests/support/null_ui_services.h"

namespace {
using namespace vantor;

constexpr int kParticipants = 8;

class MatchGame : public vantor::test::NullUiGameServices {
 public:
  MatchGame() {
    for (int i = 0; i < kParticipants; ++i) {
      UiMatchParticipant& p = people[i];
      p.key = uint32_t(10 + i);
      p.team = i % 2;
      p.linked = 1;
      p.score = 1000 * i;
      p.counter = 3;
      std::snprintf(p.name, sizeof p.name, "PLAYER %d", i);
      p.in_world = 1;
      p.position = Vec4{float(i) * 40.0f, 20.0f, 0.0f, 1.0f};
    }
  }
  void screen_rect(int32_t n, float out[4]) override {
    static const float rects[3][4] = {{0, 0, 1280, 720}, {32, 18, 1248, 702}, {64, 36, 1216, 684}};
    for (int i = 0; i < 4; ++i) out[i] = rects[n][i];
  }
  float step_length() override { return 1.0f / 60.0f; }
  uint8_t play_single_record() override { return 1; }
  int32_t script_game_mode() override { return 2; }
  void script_clock_words(UiClockWords* out) override { out->time = 120.0f; }
  float session_clock_seconds() override { return clock += 1.0f / 60.0f; }
  int32_t match_participants(UiMatchParticipant* out, int32_t capacity) override {
    for (int i = 0; i < kParticipants && i < capacity; ++i) {
      out[i] = people[i];
      out[i].score += frame;  // a new score every frame
    }
    return kParticipants;
  }
  void team_totals(int64_t* t0, int64_t* t1) override {
    *t0 = 4000 + frame;
    *t1 = 5000;
  }
  int32_t team_member_count(int32_t) override { return kParticipants / 2; }
  bool target_find_lowest(Vec4* position, int32_t* team) override {
    *position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    *team = 0;
    return true;
  }

  UiMatchParticipant people[kParticipants];
  float clock = 0.0f;
  int64_t frame = 0;
};

void BM_OnlineHudFrame(benchmark::State& st) {
  MatchGame game;
  ui_game_services_set(&game);
  ui_setup();
  auto* layer = new UiHudLayer;
  ui_manager_screen_parent_get()->add_child(layer);
  layer->on_stage_enter_begin(nullptr);
  layer->on_stage_enter_end(nullptr);
  for (auto _ : st) {
    ++game.frame;
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  st.counters["participants"] = kParticipants;
  ui_teardown();
  ui_game_services_set(nullptr);
}
BENCHMARK(BM_OnlineHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
