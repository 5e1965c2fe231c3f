// The running title idle at its front end, in the real host on the sample
// root: process CPU time over wall time, presented frames and fixed steps a
// second, and the part of the CPU time that Mesa's software rasteriser took
// (0 unless gl runs on llvmpipe). The plug-in comes from
// VANTOR_IDLE_GPU_PLUGIN (null by default; gl wants a display,
// tools/measure-idle.sh runs it under Xvfb), the length of the run from
// VANTOR_IDLE_SECONDS.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_work_dir.h"
#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "ui/toolkit/ui_globals.h"

namespace {

struct Sample {
  double wall = 0, cpu = 0, rasteriser_cpu = 0;
  uint64_t frames = 0, steps = 0;
};
Sample g_sample;
double g_seconds = 5.0;

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// CPU time of Mesa's software rasteriser threads (llvmpipe-N), which do the
// GPU's work on the CPU under Xvfb.
double rasteriser_cpu_seconds() {
  double ticks = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe", 0) != 0) continue;
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // Fields after the parenthesised name: state is the 3rd, utime the 14th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
      if (i == 14) utime = std::atof(field.c_str());
      if (i == 15) {
        stime = std::atof(field.c_str());
        break;
      }
    }
    ticks += utime + stime;
  }
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// title_main with a clock on its frame loop: start-up, then frames for the
// measured time, then the title's own shutdown.
int MeasuredTitleMain() {
  vantor::title_services_install();
  const auto graphics = vantor::title_graphics_install();
  if (!vantor::app_init(vantor::startup_block_default())) return 1;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double cpu_start = process_cpu_seconds();
  const double rasteriser_start = rasteriser_cpu_seconds();
  const uint32_t steps_start = vantor::ui_frame_counter_get();
  uint64_t frames = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < g_seconds) {
    if (vantor::run_frame() == 1) break;
    ++frames;
  }
  g_sample.wall = std::chrono::duration<double>(Clock::now() - start).count();
  g_sample.cpu = process_cpu_seconds() - cpu_start;
  g_sample.rasteriser_cpu = rasteriser_cpu_seconds() - rasteriser_start;
  g_sample.frames = frames;
  g_sample.steps = vantor::ui_frame_counter_get() - steps_start;
  vantor::game_shutdown();
  return 0;
}

void BM_IdleFrontEnd(benchmark::State& state) {
  const char* plugin = std::getenv("VANTOR_IDLE_GPU_PLUGIN");
  if (const char* s = std::getenv("VANTOR_IDLE_SECONDS")) g_seconds = std::atof(s);
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  const vantor::bench::BenchWorkDir work_dir("vantor_bench_idle");
  if (work_dir.path().empty()) return state.SkipWithError("the work folder could not be made");
  const std::string root = work_dir.path().string();
  const std::vector<std::string> args = {
      "vantor", "--game_data_root=" VANTOR_SOURCE_DIR "/sample/game",
      "--user_data_root=" + root + "/user", "--cache_root=" + root + "/cache",
      "--log_file=" + root + "/run.log", "--log_level=warn",
      std::string("--gpu_plugin=") + (plugin && *plugin ? plugin : "null")};
  for (auto _ : state) {
    vantor::host::HostEntryServices services;
    services.make_context = [] { return std::make_unique<kiln::ui::SDLWindowedAppContext>(); };
    services.create_application = [](kiln::ui::WindowedAppContext& ctx)
        -> std::unique_ptr<vantor::host::KilnApp> {
      return std::make_unique<vantor::host::VantorApp>(ctx, &MeasuredTitleMain);
    };
    if (vantor::host::host_entry(args, services) != 0) state.SkipWithError("the title did not run");
  }
  const Sample& s = g_sample;
  if (s.wall <= 0) return;
  state.counters["cpu_per_wall"] = s.cpu / s.wall;
  state.counters["rasteriser_cpu_per_wall"] = s.rasteriser_cpu / s.wall;
  state.counters["frames_per_s"] = double(s.frames) / s.wall;
  state.counters["steps_per_s"] = double(s.steps) / s.wall;
}
BENCHMARK(BM_IdleFrontEnd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
