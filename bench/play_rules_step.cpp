// The play rules of one fixed step over a seeded play: four play entries
// (three waiting to respawn with no lives left), a few hundred entities and
// hit waves, the respawns, the round end of mode 0, the activity level, the
// outside-zone time, the tier announcements and the camera framing and sway.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/play/play_update.h"
#include "game/world/camera_framing.h"
#include "script/script_game_vars.h"

namespace {
using namespace vantor;

void BM_PlayRulesStep(benchmark::State& state) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> place(-200.0f, 200.0f);
  std::vector<std::unique_ptr<Entity>> entities;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{place(gen), place(gen), 0, 1};
    entities.push_back(std::make_unique<Entity>(&at, int32_t(2 + i % 20), nullptr));
  }
  PlaySessionObject session;
  PlayState& play = play_state();
  play.entries_in_play = 4;
  play.records_in_play = 1;
  play.records[0].lives() = 0;
  for (PlayEntry& e : play.entries) e.start_position = Vec4{place(gen), place(gen), 0, 1};
  script_game_vars.game_mode = 0;
  script_game_vars.camera_follow_entries = 1;
  script_game_vars.shared_screen = 1;
  script_game_vars.zone_timer_enabled = 1;
  play.entries[0].free_respawn = 1;  // the round goes on
  for (auto _ : state) {
    participant_respawn_step(&session, 1.0f / 60.0f);
    play.entries[0].free_respawn = 1;
    round_end_step(&session, 1.0f / 60.0f);
    activity_level_update(&session);
    outside_zone_time_step(&session, 1.0f / 60.0f);
    award_tier_announce_step(&session);
    camera_framing_update(&session, 1.0f / 60.0f);
    camera_sway_update(&session, 1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  script_game_vars = ScriptGameVars{};
  play_state_reset_global();
}
BENCHMARK(BM_PlayRulesStep)->Arg(200)->Arg(800);

}  // namespace
