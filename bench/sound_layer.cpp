// The sound front end's per-step costs over the sample project: the main
// thread's sound step with every one of the 200 ids triggered (listener,
// then a position and a play per id), and one worker update running those
// 401 queued commands against the middleware (null sink).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_work_dir.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "platform/system/file_layer.h"
#include "sound/formats/constants.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_triggers.h"
#include "tools/event_project_writer.h"
#include "tools/sample_sound.h"

namespace {

using namespace vantor;

void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A layer over the sample project whose middleware runs on this thread,
// published with its listener and one emitter per id, as the start-up
// leaves it.
class BenchLayer {
 public:
  BenchLayer() {
    kiln::cvar::SetFlag("sound_null_sink", "true");
    const std::filesystem::path& root = work_dir.path();
    if (!root.empty()) {
      write_file(root / kGameProjectPath, tools::EventProjectWriter::write(tools::sample_project()));
      write_file(root / kSoundMediaPath / (std::string(tools::kSfxBankName) + sound::kBankFileExtension),
                 tools::sample_sfx_bank().write());
    }
    file_layer_set_game_root(root.string());
    search_root_add("game:\\");
    file_set_subdir_a(0);
    file_set_subdir_b(1);
    ok = !root.empty() && layer.init();
    layer.state.store(kSoundStateRunning);
    sound_listener_handle = sound_listener_create(layer);
    for (int32_t id = 0; id < kSoundIdCount; ++id)
      sound_emitter_cache[id] = sound_emitter_create(layer, game_project_path, sound_group_for_id(id), sound_event_name(id));
    sound_layer_published = &layer;
  }
  ~BenchLayer() {
    sound_game_side_reset();
    layer.state.store(kSoundStateStopped);
    layer.shutdown();
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }

  // Every id marked with its countdown run out.
  static void trigger_all() {
    for (int32_t id = 0; id < kSoundIdCount; ++id) {
      sound_trigger_tables.countdown[id] = 0;
      sound_trigger(id);
    }
  }

  vantor::bench::BenchWorkDir work_dir{"vantor_bench_sound_layer"};
  SoundLayer layer;
  bool ok = false;
};

void BM_SoundStepEveryIdTriggered(benchmark::State& state) {
  BenchLayer bench;
  if (!bench.ok) {
    state.SkipWithError("the middleware did not start");
    return;
  }
  for (auto _ : state) {
    BenchLayer::trigger_all();
    sound_layer_step();
    // The worker's swap would empty the front; here the records go at once.
    sound_commands_destroy(&bench.layer, bench.layer.command_buffers[0], bench.layer.command_used[0]);
  }
  state.SetItemsProcessed(state.iterations() * kSoundIdCount);
}
BENCHMARK(BM_SoundStepEveryIdTriggered);

void BM_WorkerUpdateOverOneStepsCommands(benchmark::State& state) {
  BenchLayer bench;
  if (!bench.ok) {
    state.SkipWithError("the middleware did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    BenchLayer::trigger_all();
    sound_layer_step();
    state.ResumeTiming();
    sound_command_dispatch(bench.layer, kStepDt);
  }
  state.SetItemsProcessed(state.iterations() * (2 * kSoundIdCount + 1));
}
BENCHMARK(BM_WorkerUpdateOverOneStepsCommands)->Unit(benchmark::kMicrosecond);

// The middleware's update over the instances one step of every id leaves
// playing, nothing moved between updates: the sound thread's walk.
void BM_EventUpdateOverPlayingInstances(benchmark::State& state) {
  BenchLayer bench;
  if (!bench.ok) {
    state.SkipWithError("the middleware did not start");
    return;
  }
  BenchLayer::trigger_all();
  sound_layer_step();
  sound_command_dispatch(bench.layer, kStepDt);
  for (auto _ : state) kiln::soundmw::event_system_update(bench.layer.event_system);
}
BENCHMARK(BM_EventUpdateOverPlayingInstances);

}  // namespace
