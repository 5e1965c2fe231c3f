// A whole play frame of the running title, headless on the null plug-in, on
// a copy of the sample root whose level script spawns nothing itself: four
// local users' participants firing round and round (users 1 to 3 joined on
// their pads, each joining again when the crowd kills it), a crowd of mixed
// kinds kept at the benchmark's count (topped up through the entity factory
// between frames, as a busy level's spawners would), their kills' effects
// and grid waves, the HUD and the sound layer stepping. The time reported
// is the process's CPU time per frame (every thread); the counters are each
// phase's share of the title thread's CPU time in the frames that follow the
// timed ones, the UI's draw taken out of the passes, and the frame's wall
// time; cpu_ms_<thread> and sleeps_<thread> are each thread's CPU time and
// sleeps per timed frame, by the thread's name.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_work_dir.h"
#include "bench/busy_level.h"
#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/participants/participant.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/participant_join.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/spawn/entity_factory.h"
#include "init/title_start.h"
#include "kiln/input/input_system.h"
#include "kiln/runtime/runtime.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/windowed_app_context.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/frontend_users.h"
#include "core/text/action_queue.h"
#include "platform/maths/random.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "ui/toolkit/ui_stage.h"

namespace {

using namespace vantor;
namespace ki = kiln::input;
using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 240;
// Frames run after the timed ones with the phase timers on, for the shares.
constexpr int kShareFrames = 120;
constexpr int kBootFrameLimit = 3000;
// The front end's several-users flow, with users 0 to 3.
constexpr uint32_t kFlowLocalUsers = 6;
constexpr uint32_t kFourUsers = 0xF;

const char* const kPhaseNames[] = {"entity_worker", "fixed_step", "sound", "sim_worker",
                                   "variable_update", "submission", "passes", "present"};
constexpr size_t kPhases = size_t(FramePhase::kCount);

struct Run {
  int entities = 0;
  double cpu_per_frame = 0;
  double wall_per_frame = 0;
  double title_cpu_per_frame = 0;
  // The title thread's CPU time over the share frames.
  double share_cpu = 0;
  double live_entities = 0;
  int participants = 0;
  std::array<double, kPhases> phase{};
  double ui = 0;
  bool reached = false;
};
Run g_run;
vantor::host::KilnApp* g_app = nullptr;

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Every thread of the process by its name (the workers of one role summed):
// its CPU time in the measured frames, its clock read just before and after
// each, and how often it went to sleep and was woken again (its voluntary
// switches) from the first measured frame to the last. Only the clocks are
// read between the frames, a system call a thread: the counts' files are
// read at the ends, and the frames run on caches as they would without.
class ThreadUse {
 public:
  struct Use {
    double cpu = 0;
    double sleeps = 0;
  };
  void measuring_begin() {
    threads_.clear();
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return;
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
      Thread t;
      t.tid = pid_t(std::atoi(e->d_name));
      t.name = text_of("/proc/self/task/" + std::to_string(t.tid) + "/comm");
      while (!t.name.empty() && (t.name.back() == '\n' || t.name.back() == ' ')) t.name.pop_back();
      std::replace(t.name.begin(), t.name.end(), ' ', '_');
      t.sleeps = sleeps_of(t.tid);
      threads_.push_back(std::move(t));
    }
    closedir(dir);
  }
  void frame_begin() {
    for (Thread& t : threads_) t.frame_start = cpu_of(t.tid, t.frame_start);
  }
  void frame_end() {
    for (Thread& t : threads_) t.cpu += cpu_of(t.tid, t.frame_start) - t.frame_start;
  }
  void measuring_end() {
    for (const Thread& t : threads_) {
      Use& u = totals[t.name];
      u.cpu += t.cpu;
      const long sleeps = sleeps_of(t.tid);
      if (t.sleeps >= 0 && sleeps >= t.sleeps) u.sleeps += double(sleeps - t.sleeps);
    }
  }
  std::map<std::string, Use> totals;

 private:
  struct Thread {
    pid_t tid = 0;
    std::string name;
    long sleeps = 0;
    double frame_start = 0;
    double cpu = 0;
  };
  static std::string text_of(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The thread's CPU clock, as pthread_getcpuclockid makes it from the id;
  // a thread gone since reads as it last did.
  static double cpu_of(pid_t tid, double last) {
    timespec t{};
    const clockid_t id = clockid_t((~unsigned(tid)) << 3) | 6;
    if (clock_gettime(id, &t) != 0) return last;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }
  static long sleeps_of(pid_t tid) {
    const std::string status = text_of("/proc/self/task/" + std::to_string(tid) + "/status");
    const size_t at = status.find("\nvoluntary_ctxt_switches:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 25);
  }
  std::vector<Thread> threads_;
};
ThreadUse g_threads;

// The title thread's CPU time per phase while measuring (a wait for a
// worker or for the display costs next to none).
class PhaseTimes : public FramePhaseRecorder {
 public:
  void phase_begin(FramePhase phase) override {
    const double now = thread_cpu_seconds();
    if (measuring && current != FramePhase::kCount) totals[size_t(current)] += now - since;
    current = phase;
    since = now;
  }
  bool measuring = false;
  FramePhase current = FramePhase::kCount;
  double since = 0;
  std::array<double, kPhases> totals{};
};
PhaseTimes g_phases;

// The UI's draw calls, timed inside the passes.
UiDrawHooks g_ui_hooks;
double g_ui_seconds = 0;
template <auto Member, typename... A>
auto timed_ui(A... a) {
  struct Add {
    double start;
    ~Add() {
      if (g_phases.measuring) g_ui_seconds += thread_cpu_seconds() - start;
    }
  } add{thread_cpu_seconds()};
  return (g_ui_hooks.*Member)(a...);
}
void ui_hooks_wrap() {
  g_ui_hooks = ui_draw_hooks();
  UiDrawHooks timed = g_ui_hooks;
  if (timed.render_layers_a) timed.render_layers_a = [] { timed_ui<&UiDrawHooks::render_layers_a>(); };
  if (timed.render_layers_b) timed.render_layers_b = [] { timed_ui<&UiDrawHooks::render_layers_b>(); };
  if (timed.render_layers_c) timed.render_layers_c = [] { timed_ui<&UiDrawHooks::render_layers_c>(); };
  if (timed.batch_producer) timed.batch_producer = [] { timed_ui<&UiDrawHooks::batch_producer>(); };
  if (timed.text_panel_draw) timed.text_panel_draw = [] { timed_ui<&UiDrawHooks::text_panel_draw>(); };
  if (timed.floating_messages_draw)
    timed.floating_messages_draw = [] { return timed_ui<&UiDrawHooks::floating_messages_draw>(); };
  ui_draw_hooks_set(timed);
}

ki::InputSystem* input_system() { return g_app && g_app->runtime() ? g_app->runtime()->input_system() : nullptr; }

void pads(const ki::X_INPUT_GAMEPAD& state, int count) {
  ki::InputSystem* input = input_system();
  if (!input) return;
  for (int i = 0; i < count; ++i) input->InjectState(uint32_t(i), state);
}

bool front_idle() { return action_queue_flag(action_queue_get()) == 0; }

bool main_menu_up() {
  UiStageRef* ref = ui_stage_current();
  if (ref == nullptr || ref->stage == nullptr || ui_stage_current_busy()) return false;
  return dynamic_cast<MainMenuScreen*>(ref->stage->root) != nullptr && front_idle();
}

using busy_level::live_entities;
using busy_level::participants;

// The crowd's own generator: the game's draws stay the game's.
RandomMt19937 g_spawn_random;

int play_frame_main() {
  // The steady clock, with the platform timers following it: every run
  // computes the same frames, however loaded the machine.
  frame_timer_steady(true);
  const int result = title_run([] {
    // The counters by thread name: this one is the title's.
    pthread_setname_np(pthread_self(), "title");
    // Users 1 to 3 signed in beside the stand-in's own, for entries 1 to 3.
    for (uint32_t user = 1; user < 4; ++user)
      kiln::xam::UserSet(user, kiln::xam::kStandInXuid + user, "Player " + std::to_string(user + 1), 1);
    if (!app_init(startup_block_default())) return 1;
    mt19937_seed(&game_random(), 7);
    mt19937_seed(&g_spawn_random, 11);
    int frame = 0;
    int signin_seen = -1, pressed_at = -1, play_from = -1;
    bool requested = false;
    // The start-up's sign-in, the main menu, then the play with four users.
    for (; frame < kBootFrameLimit; ++frame) {
      flow_services().entity_job_finish();
      if (!requested) {
        if (signin_seen < 0 && startup_current != nullptr && startup_current->step == 4) signin_seen = frame;
        if (pressed_at < 0 && signin_seen >= 0 && frame >= signin_seen + 3) {
          pressed_at = frame;
          ki::X_INPUT_GAMEPAD a;
          a.buttons = ki::X_INPUT_GAMEPAD_A;
          pads(a, 1);
        } else if (pressed_at < 0 || frame == pressed_at + 2) {
          pads(ki::X_INPUT_GAMEPAD{}, 4);
        }
        if (main_menu_up()) {
          busy_level::join_local_users(input_system());
          frontend_request_set(0, kFourUsers);
          play_request_from_table(0, 0, kFlowLocalUsers);
          requested = true;
        }
      } else if (play_phase_is_running(1)) {
        // The start-up's loads finish on their own thread, so the frames
        // spent before the play (and the menu's draws from the game's
        // generator in them) vary from run to run: the play starts from
        // the same draws and stick angles whatever they were.
        if (play_from < 0) {
          play_from = frame;
          mt19937_seed(&game_random(), 7);
          mt19937_seed(&g_spawn_random, 11);
          mt19937_seed(&entity_worker_random(), 5);
        }
        busy_level::steer(input_system(), frame - play_from);
        busy_level::top_up(g_spawn_random, g_run.entities);
        if (live_entities() >= g_run.entities && participants() > 0) break;
      }
      if (run_frame() == 1) return 0;
    }
    if (frame == kBootFrameLimit) {
      game_shutdown();
      return 0;
    }
    // The phase timers read the thread's CPU clock, a system call each
    // time, a few dozen times a frame: the timed frames run without them,
    // and the shares come from the frames after. The recorder is set here
    // all the same, so a profiler can start at this call.
    frame_phase_recorder_set(nullptr);
    // The script's part between frames: not while the worker reads the world.
    // A participant the crowd has killed joins again at once: four fire in
    // every frame.
    const auto between_frames = [&] {
      flow_services().entity_job_finish();
      if (!play_phase_is_running(1)) return false;
      if (participants() < 4) (void)participants_join_local();
      busy_level::steer(input_system(), frame - play_from);
      busy_level::top_up(g_spawn_random, g_run.entities);
      return true;
    };
    // Only the frames themselves are timed, not the benchmark's part
    // between them.
    double cpu = 0, title_cpu = 0, wall = 0;
    double live = 0;
    bool timed = false;
    for (int i = 0; i < kWarmFrames + kMeasuredFrames; ++i, ++frame) {
      const bool measuring = i >= kWarmFrames;
      if (!between_frames()) break;
      if (measuring) live += live_entities();
      if (i == kWarmFrames) g_threads.measuring_begin();
      if (measuring) g_threads.frame_begin();
      const double cpu_start = process_cpu_seconds(), title_cpu_start = thread_cpu_seconds();
      const auto wall_start = Clock::now();
      if (run_frame() == 1) break;
      if (measuring) {
        cpu += process_cpu_seconds() - cpu_start;
        title_cpu += thread_cpu_seconds() - title_cpu_start;
        wall += std::chrono::duration<double>(Clock::now() - wall_start).count();
        g_threads.frame_end();
      }
      if (i + 1 == kWarmFrames + kMeasuredFrames) {
        g_threads.measuring_end();
        timed = true;
      }
    }
    double share_cpu = 0;
    if (timed) {
      ui_hooks_wrap();
      frame_phase_recorder_set(&g_phases);
      g_phases.measuring = true;
      for (int i = 0; i < kShareFrames; ++i, ++frame) {
        if (!between_frames()) break;
        const double title_cpu_start = thread_cpu_seconds();
        if (run_frame() == 1) break;
        share_cpu += thread_cpu_seconds() - title_cpu_start;
        if (i + 1 == kShareFrames) g_run.reached = true;
      }
    }
    if (g_run.reached) {
      g_run.cpu_per_frame = cpu / kMeasuredFrames;
      g_run.title_cpu_per_frame = title_cpu / kMeasuredFrames;
      g_run.wall_per_frame = wall / kMeasuredFrames;
      g_run.phase = g_phases.totals;
      g_run.ui = g_ui_seconds;
      g_run.share_cpu = share_cpu;
      g_run.live_entities = live / kMeasuredFrames;
      g_run.participants = participants();
    }
    g_phases.measuring = false;
    frame_phase_recorder_set(nullptr);
    if (timed) ui_draw_hooks_set(g_ui_hooks);
    game_shutdown();
    return 0;
  });
  frame_timer_steady(false);
  return result;
}

// The sample root with a level script of its settings alone: no timed end,
// no companions, nothing spawned by the script.
std::filesystem::path fixture_root(const std::filesystem::path& work) {
  namespace fs = std::filesystem;
  const fs::path root = work / "game";
  std::error_code error;
  fs::remove_all(root, error);
  fs::create_directories(work, error);
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive, error);
  if (error) return {};
  std::ofstream out(root / "scripts/sample_play.lua", std::ios::binary | std::ios::trunc);
  out << "game.apply_settings({timed_rule = false, companion = false})\n"
         "function play_main()\nend\n";
  out.close();
  return out ? root : fs::path{};
}

void BM_PlayFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const vantor::bench::BenchWorkDir work_dir("vantor_bench_play_frame");
  const fs::path& work = work_dir.path();
  if (work.empty()) return state.SkipWithError("the work folder could not be made");
  const fs::path root = fixture_root(work);
  if (root.empty()) return state.SkipWithError("the fixture root could not be written");
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  const std::vector<std::string> args = {"vantor",
                                         "--game_data_root=" + root.string(),
                                         "--user_data_root=" + (work / "user").string(),
                                         "--cache_root=" + (work / "cache").string(),
                                         "--log_file=" + (work / "run.log").string(),
                                         "--log_level=warn",
                                         "--gpu_plugin=null"};
  for (auto _ : state) {
    g_run = Run{};
    g_phases = PhaseTimes{};
    g_ui_seconds = 0;
    g_threads = ThreadUse{};
    g_run.entities = int(state.range(0));
    vantor::host::HostEntryServices services;
    services.make_context = [] { return std::make_unique<kiln::ui::HeadlessWindowedAppContext>(); };
    services.create_application = [](kiln::ui::WindowedAppContext& ctx) -> std::unique_ptr<vantor::host::KilnApp> {
      auto app = std::make_unique<vantor::host::VantorApp>(ctx, &play_frame_main);
      g_app = app.get();
      return app;
    };
    const int result = vantor::host::host_entry(args, services);
    g_app = nullptr;
    if (result != 0 || !g_run.reached) {
      state.SkipWithError("the play did not run its measured frames");
      break;
    }
    state.SetIterationTime(g_run.cpu_per_frame);
  }
  const Run& r = g_run;
  if (!r.reached) return;
  const double frame = r.share_cpu;
  for (size_t i = 0; i < kPhases; ++i) {
    double t = r.phase[i];
    if (FramePhase(i) == FramePhase::kPasses) t -= r.ui;
    state.counters[kPhaseNames[i]] = t / frame;
  }
  state.counters["ui"] = r.ui / frame;
  state.counters["wall_ms"] = r.wall_per_frame * 1e3;
  state.counters["title_thread_cpu_ms"] = r.title_cpu_per_frame * 1e3;
  state.counters["live_entities"] = r.live_entities;
  state.counters["participants"] = r.participants;
  for (const auto& [name, use] : g_threads.totals) {
    state.counters["cpu_ms_" + name] = use.cpu * 1e3 / kMeasuredFrames;
    state.counters["sleeps_" + name] = use.sleeps / kMeasuredFrames;
  }
}
BENCHMARK(BM_PlayFrame)->Arg(250)->Arg(500)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
