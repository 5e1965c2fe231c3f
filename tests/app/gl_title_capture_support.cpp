/*
 * Runs the real title inside a test process and reads its presented frames back for pixel checks.
 * Callers' hooks and scripts are parked in file-level globals, because the title mains here take
 * no arguments; each main does start-up, its frames and shutdown, and leaves its results in the
 * same globals. run_host_entry wraps a main with the command line, application and clean-up, and
 * the public run functions move the results out once it returns. Since that state is shared, runs
 * must follow one another and never overlap.
 */
#include "gl_title_capture.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <future>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "entities/entity_worker.h"
#include "game/flow/content_start.h"
#include "game/flow/flow_services.h"
#include "game/data/data_params.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/flow/frame.h"
#include "platform/system/service_registry.h"
#include "ui/toolkit/ui_toolkit.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/services/record_services.h"
#include "generated/default/vantor_config.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/gfx/null_backend.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/input/input_system.h"
#include "kiln/runtime/runtime.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"
#include "platform/maths/random.h"
#include "support/source_dir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC defines the __SANITIZE_ macros, while Clang answers through __has_feature. That second test
// is nested because a preprocessor without __has_feature could not parse the call on the same line
// as the defined check.
#define VANTOR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTOR_TEST_SANITIZED 1
#endif
#endif

namespace vantor::host::test {

namespace {

// Borrowed pointer to the running application, set when the host entry has it created and cleared
// after the entry returns. It is atomic because the title thread reads it as well.
std::atomic<KilnApp*> g_app{nullptr};
std::function<void()> g_show;
std::function<void()> g_finish;
TitleCapture g_capture;  // written by the title thread, read after the run
TitleScript g_script;
TitleScriptRun g_script_run;

// Asks the UI thread for the presenter's last frame (the first call turns
// capturing on) and waits for the answer.
TitleCapture capture_on_ui_thread() {
  // The promise is shared with the callback because the wait below can give up first; a late
  // answer then still has a live promise to write to.
  auto answer = std::make_shared<std::promise<TitleCapture>>();
  std::future<TitleCapture> result = answer->get_future();
  KilnApp* app = g_app.load();
  app->app_context().CallInUIThread([app, answer] {
    TitleCapture c;
    // With no window or presenter the promise is still answered, so the title thread does not sit
    // out the whole wait.
    kiln::ui::Presenter* presenter = app->window() ? app->window()->presenter() : nullptr;
    if (presenter) c.ok = presenter->CaptureLastFrame(c.rgba, c.width, c.height);
    answer->set_value(std::move(c));
  });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return {};
  return result.get();
}

// Whether this run draws through a plug-in's own back end (not the null one).
bool own_backend_installed() {
  // No back end at all and the null one both count as not installed, which lets a test skip its
  // pixel checks.
  return kiln::gfx::backend() != nullptr && dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend()) == nullptr;
}

int capturing_title_main() {
  return title_run([] {
    // Kept in a local because assigning the final capture to g_capture replaces the whole struct;
    // the frame count is stored after that assignment for the same reason.
    const bool installed = own_backend_installed();
    if (!app_init(startup_block_default())) return 1;
    title_without_first_state(false);
    if (g_show) g_show();
    int frames = 0;
    for (; frames < kFramesBeforeCapture && run_frame() != 1; ++frames) {
    }
    (void)capture_on_ui_thread();
    // These frames are drawn after the first request turned capturing on, so the second request
    // has a presented frame to fetch. The count carries on from the loop before.
    for (int i = 0; i < kFramesCaptured && run_frame() != 1; ++i) ++frames;
    g_capture = capture_on_ui_thread();
    // The finish hook runs before shutdown, while the title's state can still be inspected.
    if (g_finish) g_finish();
    g_capture.frames = frames;
    g_capture.backend_installed = installed;
    game_shutdown();
    return 0;
  });
}

// Keeps the worker's generator apart from the game's in a scripted run.
constexpr uint32_t kWorkerSeedMix = 0x5EED0001u;

int scripted_title_main() {
  if (g_script.steady_clock) frame_timer_steady(true);
  const int result = title_run([] {
    g_script_run.backend_installed = own_backend_installed();
    // Reseeding waits until start-up has succeeded. The exclusive-or always gives the worker a
    // different seed from the game's: a script seed of 1 becomes 0x5EED0000 for the worker.
    if (!app_init(startup_block_default())) return 1;
    // The title seeds from the wall clock; a run that replays a script
    // wants the same draws every time.
    mt19937_seed(&game_random(), g_script.seed);
    // The entity worker's generator took its seed from the clock-seeded
    // one when the worker started.
    mt19937_seed(&entity_worker_random(), g_script.seed ^ kWorkerSeedMix);
    if (!g_script.first_state) title_without_first_state(g_script.scene);
    if (g_script.show) g_script.show();
    // Turns capturing on ahead of frame 0, so even that frame can be captured; the answer itself
    // is not needed.
    if (!g_script.headless) (void)capture_on_ui_thread();
    int frames = 0;
    for (; frames < g_script.frames; ++frames) {
      // The loads posted in a frame are done and completed before the next
      // one, so the frame the title sees them done does not depend on how
      // fast the loader ran.
      flow_services().work_queue_drain();
      if (g_script.before_frame) {
        // The script acts between frames as a player would: not while the
        // entity worker still reads the world of the last one.
        flow_services().entity_job_finish();
        g_script.before_frame(frames);
      }
      // The frame that ends the title is neither captured nor counted: if the call made with
      // frames at 7 returns 1, the run reports 7, for frames 0 to 6.
      if (run_frame() == 1) break;
      if (g_script.capture && g_script.capture(frames)) {
        // An inspected capture is handed over at once and not stored, so a long run need not hold
        // every frame in memory.
        if (g_script.inspect) {
          g_script.inspect(frames, capture_on_ui_thread());
          continue;
        }
        // The two lists grow together, so captures[i] belongs to captured_frames[i]. A failed
        // capture is stored too, which keeps the indices matched.
        g_script_run.captures.push_back(capture_on_ui_thread());
        g_script_run.captured_frames.push_back(frames);
      }
    }
    g_script_run.frames = frames;
    game_shutdown();
    return 0;
  });
  // Reached on a failed start-up as well, since the lambda's early return only leaves title_run;
  // the steady clock therefore does not leak into the next run.
  frame_timer_steady(false);
  return result;
}

// One run of the host entry over game_root with logs and user data under
// work; title_main null runs the title's own. Headless: the null plug-in
// without a window, and the service registry made by this run alone.
int run_host_entry(const std::filesystem::path& game_root, const std::filesystem::path& work, bool headless,
                   vantor::guest::TitleMain title_main, const std::vector<std::string>& extra_args,
                   const std::function<void()>& after_entry) {
  kiln::cvar::ResetForTesting();
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  std::vector<std::string> args = {
      "vantor", "--log_file=" + (work / "run.log").string(), "--user_data_root=" + (work / "user").string(),
      "--cache_root=" + (work / "cache").string(), "--game_data_root=" + game_root.string(),
      headless ? "--gpu_plugin=null" : "--gpu_plugin=gl"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  HostEntryServices services;
  services.make_context = [headless]() -> std::unique_ptr<kiln::ui::WindowedAppContext> {
    if (headless) return std::make_unique<kiln::ui::HeadlessWindowedAppContext>();
    return std::make_unique<kiln::ui::SDLWindowedAppContext>();
  };
  services.create_application = [title_main](kiln::ui::WindowedAppContext& ctx) -> std::unique_ptr<KilnApp> {
    // A null title_main picks the constructor without one, so the application uses the title's own
    // main.
    auto app = title_main ? std::make_unique<VantorApp>(ctx, title_main) : std::make_unique<VantorApp>(ctx);
    g_app = app.get();
    return app;
  };
  if (headless) {
    // The registry lives as long as the program: one title run per test
    // process keeps its own and leaves none behind.
    delete service_registry;
    service_registry = nullptr;
  }
  const int result = host_entry(args, services);
  // Called before the headless teardown below, so the hook can still look at what the game left in
  // the registry and its data.
  if (after_entry) after_entry();
  g_app = nullptr;
  vantor::guest::SetTitleMain(nullptr);
  if (headless) {
    // What game initialisation made that no shutdown step ends.
    record_services_set(nullptr);
    data_stop();
    ui_teardown();
    delete service_registry;
    // The null matters to the next headless run, which begins by deleting this pointer: deleting
    // null does nothing.
    service_registry = nullptr;
  }
  // These settings belong to the process, not the run, so they are put back for the next test.
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kAuto);
  kiln::cvar::ResetForTesting();
  kiln::ui::Window::SetOpenGLWindowsRequested(false);
  kiln::InitLogging(kiln::BuildLogConfig(std::nullopt, "info", {}));
  return result;
}

}  // namespace

// Call it after app_init and before the first run_frame: it drops the state requests start-up left
// pending and then does by hand the set-up the screens need. scene chooses between starting the
// content systems and only requesting the start-up resources.
void title_without_first_state(bool scene) {
  state_manager_clear_pending();
  if (state_manager != nullptr) state_manager_enqueue(*state_manager, std::make_unique<ReasonStateRequest>());
  // What the start-up's load would have given the screens.
  ui_setup_fonts_and_persistent_element();
  if (scene)
    content_systems_start();
  else
    flow_services().startup_resources_request();
}

// Null before the application exists, after the run, or while there is no runtime, so callers must
// check the result.
kiln::input::InputSystem* title_input_system() {
  KilnApp* app = g_app.load();
  return app && app->runtime() ? app->runtime()->input_system() : nullptr;
}

void title_aim(int16_t right_x) {
  kiln::input::X_INPUT_GAMEPAD state;
  state.thumb_rx = right_x;
  if (kiln::input::InputSystem* input = title_input_system()) input->InjectState(0, state);
}

TitleScriptRun run_title_with_script(const std::filesystem::path& game_root, const std::filesystem::path& work,
                                     TitleScript script) {
  g_script = std::move(script);
  g_script_run = TitleScriptRun{};
  const bool headless = g_script.headless;
  std::vector<std::string> args;
  // Pacing is switched off only for a steady clock that did not ask for it: the frame times then
  // do not come from real time, so waiting would just slow the test.
  if (g_script.steady_clock && !g_script.paced) args.emplace_back("--present_pacing=false");
  args.insert(args.end(), g_script.extra_args.begin(), g_script.extra_args.end());
  const int result = run_host_entry(game_root, work, headless, &scripted_title_main, args, {});
  // Resetting the script also releases whatever its callbacks captured, before the caller gets the
  // results.
  g_script = TitleScript{};
  TitleScriptRun out = std::move(g_script_run);
  out.result = result;
  return out;
}

int run_headless_title(const std::filesystem::path& game_root, const std::filesystem::path& work,
                       HeadlessTitle title) {
  return run_host_entry(game_root, work, true, title.title_main, title.extra_args, title.after_entry);
}

void request_window_close() {
  KilnApp* app = g_app.load();
  if (!app) return;
  // The window is looked up inside the callback, because that runs later on the UI thread and the
  // window may not exist.
  app->app_context().CallInUIThreadDeferred([app] {
    if (app->window()) app->window()->RequestClose();
  });
}

// The timer borrows the clock, so it must outlive this call; the timer is given null afterwards so
// that it keeps no pointer to it.
int game_main_with_clock(FrameClock& clock) {
  frame_timer_set(&clock);
  const int result = title_run(&game_main);
  frame_timer_set(nullptr);
  return result;
}

// Copies the sample game under work and gives its play script a new play_main. Everything before
// that function is kept as settings, and everything from it to the end of the file is replaced. An
// empty path means failure.
std::filesystem::path quiet_sample_root(const std::filesystem::path& work, std::string_view main_body) {
  namespace fs = std::filesystem;
  const fs::path root = work / "game";
  std::error_code error;
  // Without an overwrite option the copy reports an error for files already there, so each call
  // needs a work directory with no earlier copy in it.
  fs::copy(sample_game_root(), root, fs::copy_options::recursive, error);
  if (error) return {};
  const fs::path script = root / "scripts/sample_play.lua";
  std::ifstream in(script, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::string_view kMain = "function play_main()";
  const size_t at = text.find(kMain);
  if (at == std::string::npos) return {};
  in.close();
  // No companion either: it and its ring move and pulse on their own.
  std::string settings = text.substr(0, at);
  constexpr std::string_view kCompanionOn = "companion = true";
  if (const size_t c = settings.find(kCompanionOn); c != std::string::npos)
    settings.replace(c, kCompanionOn.size(), "companion = false");
  std::ofstream out(script, std::ios::binary | std::ios::trunc);
  out << settings << kMain << "\n" << main_body << "\nend\n";
  // Closing flushes the text before the stream is tested, so a failed write also ends in an empty
  // path.
  out.close();
  return out ? root : fs::path{};
}

// Like quiet_sample_root, but the given script replaces the whole file, settings included. The
// same rules on a fresh work directory and an empty path hold.
std::filesystem::path sample_root_with_play_script(const std::filesystem::path& work, std::string_view script) {
  namespace fs = std::filesystem;
  const fs::path root = work / "game";
  std::error_code error;
  fs::copy(sample_game_root(), root, fs::copy_options::recursive, error);
  if (error) return {};
  std::ofstream out(root / "scripts/sample_play.lua", std::ios::binary | std::ios::trunc);
  out << script;
  out.close();
  return out ? root : fs::path{};
}

std::string gl_title_skip_reason() {
#ifdef VANTOR_TEST_SANITIZED
  return "the system OpenGL driver is not built with sanitizers";
#endif
  // An empty reason means the test can run. SDL_VIDEODRIVER may be unset or x11; another value,
  // such as dummy, skips the test even when DISPLAY is set.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (!SDL_getenv("DISPLAY") || (driver && std::strcmp(driver, "x11") != 0)) return "no X display";
  return {};
}

TitleCapture run_title_with_capture(const std::filesystem::path& game_root, const std::filesystem::path& work,
                                    std::function<void()> show, std::function<void()> finish,
                                    const std::vector<std::string>& extra_args) {
  g_show = std::move(show);
  g_finish = std::move(finish);
  // Cleared first so that a run whose start-up fails cannot hand back the previous run's picture.
  g_capture = TitleCapture{};
  const int result = run_host_entry(game_root, work, false, &capturing_title_main, extra_args, {});
  g_show = nullptr;
  g_finish = nullptr;
  TitleCapture out = std::move(g_capture);
  out.result = result;
  return out;
}

// Projects a point of the z = 0 plane to pixels, with y counted down from the top. In a 1280 by
// 720 capture, 0.5 on both axes after the division by w gives x = 1.5 * 0.5 * 1280 = 960 and y =
// 0.5 * 0.5 * 720 = 180. The point must lie in front of the camera, as w is not tested.
void capture_project(const TitleCapture& c, const Mat44& view_projection, float wx, float wy, float* x, float* y) {
  const Vec4 p{wx, wy, 0.0f, 1.0f};
  Vec4 q;
  vec4_transform_mat4(&q, &p, &view_projection);
  *x = (q.x / q.w + 1.0f) * 0.5f * float(c.width);
  *y = (1.0f - q.y / q.w) * 0.5f * float(c.height);
}

// rect holds left, top, right and bottom in pixels, with the right and bottom pixels included:
// {10, 10, 12, 12} covers 9 pixels. It is clamped to the size of a, so b must be at least as
// large. A rectangle wholly outside gives 0.
int capture_pixels_differing(const TitleCapture& a, const TitleCapture& b, const float* rect) {
  const int x0 = std::max(0, int(rect[0])), y0 = std::max(0, int(rect[1]));
  const int x1 = std::min(int(a.width), int(rect[2]) + 1), y1 = std::min(int(a.height), int(rect[3]) + 1);
  int differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = a.at(uint32_t(x), uint32_t(y));
      const uint8_t* q = b.at(uint32_t(x), uint32_t(y));
      // Alpha is left out, so only a visible colour change counts, and a pixel counts once however
      // many channels differ.
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  return differing;
}

// Counts how many sample points along the line from a to b have a lit pixel nearby, from 0 to
// samples. The line is first shifted sideways by offset; for one running right, the normal is (0,
// 1), so a positive offset moves it down the image.
int capture_line_hits(const TitleCapture& c, float ax, float ay, float bx, float by, float offset, int samples,
                      int reach, const std::function<bool(const uint8_t*)>& lit) {
  const float dx = bx - ax, dy = by - ay;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a NaN length is refused too. Fewer than two samples would divide
  // by zero in the step below.
  if (!(len > 0.0f) || samples < 2) return 0;
  const float nx = -dy / len, ny = dx / len;
  int hits = 0;
  for (int i = 0; i < samples; ++i) {
    // Only the middle half of the line is sampled, away from its ends: five samples fall at 0.25,
    // 0.375, 0.5, 0.625 and 0.75.
    const float t = 0.25f + 0.5f * float(i) / float(samples - 1);
    const float cx = ax + dx * t + nx * offset, cy = ay + dy * t + ny * offset;
    bool found = false;
    // Searches across the line, up to reach pixels either way, and stops at the first lit one, so
    // a thick line still scores one hit per sample.
    for (int k = -reach; k <= reach && !found; ++k) {
      const int x = int(std::lround(cx + nx * float(k))), y = int(std::lround(cy + ny * float(k)));
      // The sign tests come before the unsigned casts, which would turn a negative coordinate into
      // a huge one. Pixels off the frame count as unlit.
      if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height) found = lit(c.at(uint32_t(x), uint32_t(y)));
    }
    hits += found ? 1 : 0;
  }
  return hits;
}

TitleScriptRun run_title_frames(const std::filesystem::path& game_root, const std::filesystem::path& work, int frames,
                                std::function<void(int frame)> before_frame, std::function<bool(int frame)> capture,
                                std::function<void()> show) {
  TitleScript script;
  script.frames = frames;
  script.show = std::move(show);
  script.before_frame = std::move(before_frame);
  script.capture = std::move(capture);
  return run_title_with_script(game_root, work, std::move(script));
}

std::filesystem::path sample_game_root() { return std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game"; }

// Trailing newlines and spaces are stripped and the inside is kept, so "A 10\n \n" becomes "A 10".
// A file that cannot be opened gives an empty string.
std::string pad_script_text(const char* name) {
  std::ifstream f(std::filesystem::path(VANTOR_SOURCE_DIR) / "tools" / name);
  std::stringstream s;
  s << f.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace vantor::host::test
