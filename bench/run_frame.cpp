#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/title_start.h"

namespace {

// One frame with nothing loaded: the floor every later frame builds on.
void BM_RunFrameNothingLoaded(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  vantor::title_services_install();
  vantor::game_init(vantor::startup_block_default());
  for (auto _ : state) {
    benchmark::DoNotOptimize(vantor::run_frame());
  }
  vantor::game_shutdown();
}
BENCHMARK(BM_RunFrameNothingLoaded);

}  // namespace
