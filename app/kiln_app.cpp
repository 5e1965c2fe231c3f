/*
 * Carries the title from start-up to teardown: settings and logging first, then the graphics
 * system, window and overlays, then the runtime, and last the launch, which is posted to the UI
 * thread. A watcher thread waits for the title's main thread and then quits the message loop. A
 * window close asks the title to end and starts a guard thread that ends the process if the
 * watcher does not report in time; the two meet through title_ended_, under close_mutex_ and
 * close_cv_. OnDestroy then takes things down, users before what they use, and joins the watcher
 * before the runtime goes.
 */
#include "app/kiln_app.h"

#include <chrono>
#include <cmath>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

#include "app/constants.h"
#include "app/host_flags.h"
#include "app/host_log.h"
#include "kiln/audio/sdl/sdl_audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/filesystem/filesystem.h"
#include "kiln/gfx/display_clock.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/input/input_system.h"
#include "kiln/kernel/kernel_init.h"
#include "kiln/logging/logging.h"
#include "kiln/runtime/guest_memory.h"
#include "kiln/system/gpu_plugin.h"
#include "kiln/system/kernel_state.h"
#include "kiln/system/xthread.h"
#include "kiln/ui/achievement_dialogs.h"
#include "kiln/ui/binds.h"
#include "kiln/ui/imgui_drawer.h"
#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/frame_shots.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/window.h"
#include "kiln/xam/system_ui.h"

namespace vantor::host {

namespace {

// A plain threshold: 0x3FFFFFFF still passes, 0x40000000 and 0xC0000001 are failures.
bool IsFailure(kiln::Status status) { return status >= kStatusFailureFloor; }

// Formatted once; the log and the box show the same text.
#define VANTOR_HOST_FAIL_BOXED(TEXT)                                 \
  do {                                                               \
    const std::string vantor_text_ = (TEXT);                         \
    VANTOR_HOST_LOG("core", spdlog::level::err, "{}", vantor_text_); \
    kiln::ShowSimpleMessageBox(kiln::SimpleMessageBoxType::kError, vantor_text_); \
  } while (0)

std::mutex g_runtime_knobs_mutex;
kiln::RuntimeTestKnobs g_runtime_knobs;
// Set by tests only, before a run.
std::chrono::milliseconds g_close_grace{0};
std::atomic<bool> g_fail_thread_start{false};

// The application's own threads start here, so a test can have a start fail
// as it does where the process is at its thread or address-space limit.
template <class Body>
std::thread StartHostThread(Body&& body) {
  // The exchange clears the request as it reads it, so one request refuses one start and the next
  // goes through. The error thrown is of the type std::thread itself throws, so callers handle
  // both in one place.
  if (g_fail_thread_start.exchange(false))
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "thread start refused");
  return std::thread(std::forward<Body>(body));
}

// An open overlay closes; a closed one opens on the drawer, if there is one.
template <class Dialog, class Arg>
void ToggleOverlay(std::unique_ptr<Dialog>& overlay, kiln::ui::ImGuiDrawer* drawer, Arg& arg) {
  if (overlay) {
    overlay.reset();
  } else if (drawer) {
    // Passed as an lvalue, not forwarded: the caller's member is needed again for the next
    // opening.
    overlay = std::make_unique<Dialog>(drawer, arg);
  }
}

}  // namespace

// An empty window_title falls back to app_name. The stamp follows after one space, so "vantor"
// becomes "vantor " and then kBuildStamp.
std::string WindowTitleFor(const std::string& window_title, bool build_stamp,
                           const std::string& app_name) {
  std::string title = window_title.empty() ? app_name : window_title;
  if (build_stamp) {
    title += ' ';
    title += kBuildStamp;
  }
  return title;
}

// Turns a guest path into a host file: strips one device prefix, changes backslashes to slashes,
// joins the rest to the root and looks it up without regard to case. With the root /g,
// "game:\default.xex" is looked for as /g/default.xex. full_out gets the joined path even when
// nothing is found, so ConstructRuntime can name it in its error.
std::optional<std::filesystem::path> FindEntryModuleOnHost(const std::filesystem::path& game_data_root,
                                                           const std::string& entry_path,
                                                           std::filesystem::path* full_out) {
  std::string relative = entry_path;
  const std::string game = kGamePrefix, disc = kDiscPrefix;
  // The size test and compare() match the prefix case-sensitively. A path with neither prefix is
  // taken as relative to the root already.
  if (relative.size() >= game.size() && relative.compare(0, game.size(), game) == 0) {
    relative.erase(0, game.size());
  } else if (relative.size() >= disc.size() && relative.compare(0, disc.size(), disc) == 0) {
    relative.erase(0, disc.size());
  }
  for (char& c : relative)
    if (c == '\\') c = '/';
  // A leading separator would make the path absolute and leave the root.
  relative.erase(0, relative.find_first_not_of('/'));
  // A path of separators alone is empty by now, since find_first_not_of gives npos and erase takes
  // that as the whole string; the join then names the root folder.
  const std::filesystem::path full = game_data_root / kiln::path_from_utf8(relative);
  if (full_out) *full_out = full;
  return kiln::filesystem::FindFileCaseInsensitive(full);
}

bool OverlayInputGate::guest_input_active() const {
  if (!overlay_open()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // With an overlay open the title loses input only while the drawer wants it; no drawer means the
  // title keeps it. The drawer is asked under the lock so that it cannot be swapped out in the
  // middle of the call.
  return !drawer_ || !drawer_->WantsInputCapture();
}

// Waits for a guest_input_active() call that is using the old drawer. Once set_drawer(nullptr) has
// returned, the input thread can no longer reach that drawer and it may be destroyed.
void OverlayInputGate::set_drawer(kiln::ui::ImGuiDrawer* drawer) {
  std::lock_guard<std::mutex> lock(mutex_);
  drawer_ = drawer;
}

// Zero or a negative grace leaves kCloseGraceSeconds in force, because OnClosing takes only a
// positive value.
void KilnApp::SetCloseGraceForTesting(std::chrono::milliseconds grace) { g_close_grace = grace; }

void KilnApp::FailNextThreadStartForTesting() { g_fail_thread_start.store(true); }

// Takes effect at the next ConstructRuntime, which copies the knobs into its new runtime before
// Setup.
void KilnApp::SetRuntimeKnobsForTesting(const kiln::RuntimeTestKnobs& knobs) {
  std::lock_guard<std::mutex> lock(g_runtime_knobs_mutex);
  g_runtime_knobs = knobs;
}

KilnApp::KilnApp(kiln::ui::WindowedAppContext& app_context, std::string name,
                 const kiln::PPCImageInfo& image_info, std::string description)
    : kiln::ui::WindowedApp(app_context, std::move(name), std::move(description)),
      image_info_(image_info) {}

KilnApp::~KilnApp() {
  // OnDestroy joins the watcher; a joinable thread left here would end the
  // process.
  if (watcher_thread_.joinable()) watcher_thread_.join();
  {
    // Set under the mutex the guard holds while it tests title_ended_, so the change cannot fall
    // between its test and its wait and be missed. The guard returns once it sees the value, and
    // the join need not last out the grace period.
    std::lock_guard<std::mutex> lock(close_mutex_);
    title_ended_ = true;
  }
  close_cv_.notify_all();
  if (close_guard_.joinable()) close_guard_.join();
}

// The steps depend on their order: presentation needs the flags and logging of the environment,
// the runtime takes over the graphics system and window. On false, host_entry skips the message
// loop but still calls OnDestroy, so the teardown has to cope with steps that were not reached.
bool KilnApp::OnInitialize() {
  if (!SetupEnvironment()) return false;
  if (!SetupPresentation()) return false;
  // An override either answers now or returns nullopt and keeps the callable for later. In the
  // second case the message loop runs without a runtime until the callable does the two remaining
  // steps.
  std::optional<PathConfig> paths = ResolvePaths(path_config_, MakeResumeCallback());
  if (!paths) return true;  // start-up goes on when the resume callable runs
  if (!ConstructRuntime(std::move(*paths))) return false;
  LaunchModule();
  return true;
}

// The default answers at once and drops the callable. An override that returns nullopt has to see
// that the callable is run, or no title is launched.
std::optional<PathConfig> KilnApp::ResolvePaths(const PathConfig& paths, ResumeCallback) {
  return paths;
}

// Null means that without a graphics system there are no overlays.
std::unique_ptr<kiln::ui::ImmediateDrawer> KilnApp::CreateFallbackImmediateDrawer() {
  return nullptr;
}

// Null while the drawer or the achievement manager is missing; the toggle then leaves the overlay
// closed.
std::unique_ptr<kiln::ui::ImGuiDialog> KilnApp::CreateAchievementsOverlay() {
  kiln::system::AchievementManager* manager = GetAchievementManager();
  if (!imgui_drawer_ || !manager) return nullptr;
  return std::make_unique<kiln::ui::AchievementsOverlayDialog>(
      imgui_drawer_.get(), immediate_drawer_.get(), runtime_.get(), manager);
}

// Shared so that the notification callback in LaunchModule can hold it weakly: an event that comes
// after OnDestroy has dropped the toast finds nothing to show.
std::shared_ptr<kiln::ui::AchievementNotificationDialog> KilnApp::CreateAchievementToast() {
  if (!imgui_drawer_ || !runtime_) return nullptr;
  return std::make_shared<kiln::ui::AchievementToastDialog>(imgui_drawer_.get(),
                                                            immediate_drawer_.get(), runtime_.get());
}

// The path flags are read first because OnConfigurePaths may still move the config file. The
// logging flags are read only after LoadConfig, so values from the file count when the log is
// opened.
bool KilnApp::SetupEnvironment() {
  const std::filesystem::path exe_folder = kiln::filesystem::GetExecutableFolder();
  const std::string& name = GetName();

  PathConfig paths;
  paths.game_data_root = kiln::path_from_utf8(kiln::cvar::game_data_root());
  paths.user_data_root = kiln::path_from_utf8(kiln::cvar::user_data_root());
  if (paths.user_data_root.empty()) paths.user_data_root = kiln::filesystem::GetUserFolder() / name;
  paths.update_data_root = kiln::path_from_utf8(kiln::cvar::update_data_root());
  paths.cache_root = kiln::path_from_utf8(kiln::cvar::cache_root());
  // Derived after user_data_root has its own default, so it follows either choice: with a user
  // folder /home/u and the name vantor the cache is /home/u/vantor/cache.
  if (paths.cache_root.empty()) paths.cache_root = paths.user_data_root / kCacheFolder;
  paths.metadata_root = kiln::path_from_utf8(kiln::cvar::metadata_root());
  paths.config_file = exe_folder / (name + kConfigExtension);

  // The defaults are filled in by now, so a hook that changes user_data_root must change
  // cache_root as well if the cache is to follow.
  OnConfigurePaths(paths);
  game_data_root_ = paths.game_data_root;
  user_data_root_ = paths.user_data_root;
  update_data_root_ = paths.update_data_root;
  cache_root_ = paths.cache_root;
  metadata_root_ = paths.metadata_root;
  config_path_ = paths.config_file;
  path_config_ = paths;

  // With an error code the check does not throw: a path that cannot be examined counts as no
  // config file.
  std::error_code ec;
  const bool config_exists = std::filesystem::exists(config_path_, ec);
  // Compared before and after the load, so rejections counted earlier are not put down to this
  // file.
  const uint32_t rejected_before = kiln::cvar::RejectedValueCount();
  if (config_exists) kiln::cvar::LoadConfig(config_path_);
  const bool config_rejected = kiln::cvar::RejectedValueCount() != rejected_before;

  const std::string log_file = kiln::cvar::log_file();
  std::string level = kiln::cvar::log_level();
  // Verbose raises only "info"; a level such as "error" or "debug" stays as it was asked for.
  if (kiln::cvar::log_verbose() && level == "info") level = "trace";
  auto category_levels = kiln::ParseCategoryLevelsFromConfig(config_path_);
  std::optional<std::filesystem::path> file;
  if (!log_file.empty()) file = kiln::path_from_utf8(log_file);
  kiln::LogConfig log_config = kiln::BuildLogConfig(file, level, std::move(category_levels));
  // A log file named by flag takes the place of the per-application folder, so these fields are
  // filled in only without one.
  if (log_file.empty()) {
    log_config.app_name = name;
    log_config.log_folder = kiln::path_to_utf8(exe_folder / kLogsFolder);
  }
  kiln::InitLogging(log_config);
  kiln::RegisterLogLevelCallback();

  // Added before the first messages below, so the console overlay, which is built on this sink,
  // does not depend on having been open when they were logged.
  log_capture_sink_ = std::make_shared<LogCaptureSink>();
  kiln::AddSink(log_capture_sink_);
  OnLoggingReady();

  // Logging is up first, so the file has the config's reports as well. A
  // slip in the file shouldn't keep the game from starting: the value is
  // refused, said so, and the flag keeps what it had.
  if (config_rejected) {
    VANTOR_HOST_LOG("core", spdlog::level::warn, kTextConfigValuesRejected,
                    kiln::path_to_utf8(config_path_.filename()));
  }
  if (config_exists) {
    VANTOR_HOST_LOG("core", spdlog::level::debug, "Loaded config: {}",
                    kiln::path_to_utf8(config_path_.filename()));
  }
  VANTOR_HOST_LOG("core", spdlog::level::debug, "{} starting", name);
  if (!game_data_root_.empty())
    VANTOR_HOST_LOG("core", spdlog::level::debug, "  Game directory: {}", kiln::path_to_utf8(game_data_root_));
  if (!user_data_root_.empty())
    VANTOR_HOST_LOG("core", spdlog::level::debug, "  User data:      {}", kiln::path_to_utf8(user_data_root_));
  if (!update_data_root_.empty())
    VANTOR_HOST_LOG("core", spdlog::level::debug, "  Update data:    {}", kiln::path_to_utf8(update_data_root_));
  VANTOR_HOST_LOG("core", spdlog::level::debug, "  Cache root:     {}", kiln::path_to_utf8(cache_root_));
  if (!metadata_root_.empty())
    VANTOR_HOST_LOG("core", spdlog::level::debug, "  Metadata root:  {}", kiln::path_to_utf8(metadata_root_));
  return true;
}

bool KilnApp::SetupPresentation() {
  gpu_plugin_name_ = gpu_plugin();
  // Only stored here; ConstructRuntime moves the two factories and the kernel initializer into the
  // configuration it gives to Setup.
  audio_system_factory_ = [](kiln::FunctionDispatcher* dispatcher) {
    return kiln::audio::sdl::SDLAudioSystem::Create(dispatcher);
  };
  input_system_factory_ = [](bool headless) { return kiln::input::CreateDefaultInputSystem(headless); };
  kernel_initializer_ = &kiln::kernel::InitializeKernel;

  // The hook goes first: a graphics system it supplies keeps the plug-in from being loaded. With
  // neither a system nor a plug-in name, start-up goes on without graphics.
  OnCreateGraphicsSystem(graphics_system_);
  if (!graphics_system_ && !gpu_plugin_name_.empty()) {
    graphics_system_ = kiln::system::LoadGpuPlugin(gpu_plugin_name_, kGpuPluginApi);
    if (!graphics_system_) {
      VANTOR_HOST_FAIL_BOXED(fmt::format(kTextGpuPluginFailed, gpu_plugin_name_));
      return false;
    }
  }
  if (graphics_system_) {
    const kiln::Status status = graphics_system_->SetupPresentation(app_context());
    if (IsFailure(status)) {
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextPresentationFailed, status);
      return false;
    }
  }

  window_ = kiln::ui::Window::Create(app_context(), GetName(), kWindowWidth, kWindowHeight);
  if (!window_) {
    VANTOR_HOST_LOG("core", spdlog::level::err, kTextWindowFailed);
    return false;
  }
  window_->SetTitle(WindowTitleFor(window_title(), window_title_build_stamp(), GetName()));
  // From here the window calls back into this object, so OnDestroy removes both listeners before
  // it drops the window.
  window_->AddListener(this);
  window_->AddInputListener(this, 0);
  if (kiln::cvar::fullscreen()) window_->SetFullscreen(true);
  // Stays registered for the process; it reaches the window only while this
  // application lives, and only on the UI thread.
  std::weak_ptr<KilnApp*> token = alive_token_;
  kiln::ui::WindowedAppContext* context = &app_context();
  kiln::cvar::RegisterChangeCallback(kFullscreenFlag, [token, context](const std::string&,
                                                                       const std::string& value) {
    const bool on = kiln::cvar::ParseBool(value);
    auto apply = [token, on] {
      // Locking the token keeps the stored pointer alive, not the application it points to. That
      // is why this runs on the UI thread, where the application is also destroyed.
      if (auto app = token.lock(); app && (*app)->window_) (*app)->window_->SetFullscreen(on);
    };
    // The context is a raw pointer and the callback outlives the application, so an expired token
    // ends the call before the pointer is used. apply locks the token again because it may run
    // later than this check.
    if (token.expired()) return;
    if (context->IsInUIThread()) {
      apply();
    } else {
      context->CallInUIThread(apply);
    }
  });
  // Opened only after the listeners are in place, so events raised by the opening reach this
  // object.
  window_->Open();

  if (graphics_system_) {
    kiln::ui::Presenter* presenter = graphics_system_->presenter();
    if (!presenter) return true;  // no overlays; the window gets no presenter
    if (kiln::ui::ImmediateDrawerProvider* provider = graphics_system_->immediate_drawer_provider()) {
      immediate_drawer_ = provider->CreateImmediateDrawer();
      if (immediate_drawer_) {
        immediate_drawer_->SetPresenter(presenter);
        SetupOverlays(presenter, immediate_drawer_.get());
      }
    }
    // Done whether or not an immediate drawer could be made; without one the title runs with no
    // overlays.
    window_->SetPresenter(presenter);
    kiln::ui::FrameShotsAttach(&app_context(), presenter);
  } else {
    immediate_drawer_ = CreateFallbackImmediateDrawer();
    if (immediate_drawer_) SetupOverlays(nullptr, immediate_drawer_.get());
  }
  return true;
}

// Called from OnInitialize or from the resume callable, so it works from the paths it is given,
// which ResolvePaths may have changed. On false, OnInitialize fails the start-up and the resume
// callable quits the loop.
bool KilnApp::ConstructRuntime(PathConfig paths) {
  std::error_code ec;
  if (paths.game_data_root.empty()) {
    VANTOR_HOST_FAIL_BOXED(std::string(kTextNoGameRoot));
    return false;
  }
  if (!std::filesystem::is_directory(paths.game_data_root, ec)) {
    const std::string root = kiln::path_to_utf8(paths.game_data_root);
    // A file of that name is no game data root either.
    VANTOR_HOST_FAIL_BOXED(fmt::format(kTextGameRootMissing, root));
    return false;
  }

  // Overwritten only once the root has passed both checks. config_path_ stays as it is, since that
  // file has been loaded already.
  game_data_root_ = paths.game_data_root;
  user_data_root_ = paths.user_data_root;
  update_data_root_ = paths.update_data_root;
  cache_root_ = paths.cache_root;
  metadata_root_ = paths.metadata_root;

  // Assigning alone would build the new runtime before the old one is destroyed; the reset keeps
  // two from existing at once.
  runtime_.reset();
  runtime_ = std::make_unique<kiln::Runtime>(game_data_root_, user_data_root_, update_data_root_,
                                             cache_root_, metadata_root_);
  {
    std::lock_guard<std::mutex> lock(g_runtime_knobs_mutex);
    runtime_->test_knobs() = g_runtime_knobs;
  }
  runtime_->set_app_context(&app_context());
  if (window_) runtime_->set_display_window(window_.get());
  if (imgui_drawer_) runtime_->set_imgui_drawer(imgui_drawer_.get());

  kiln::Status status;
  {
    kiln::RuntimeConfig config;
    // Once Setup has taken it, the runtime owns the graphics system whose presenter the window and
    // drawers use. OnDestroy therefore detaches those before it drops runtime_.
    config.graphics_system = std::move(graphics_system_);
    config.gpu_plugin_name = std::move(gpu_plugin_name_);
    config.audio_system_factory = std::move(audio_system_factory_);
    config.input_system_factory = std::move(input_system_factory_);
    config.kernel_initializer = std::move(kernel_initializer_);
    config.option_flag = runtime_option_flag_;
    status = runtime_->Setup(image_info_, std::move(config));
    // A graphics system Setup did not take still drives the window's
    // presenter and drawers: it stays until they are gone.
    if (config.graphics_system) graphics_system_ = std::move(config.graphics_system);
  }
  if (IsFailure(status)) {
    VANTOR_HOST_LOG("core", spdlog::level::err, kTextRuntimeSetupFailed, status);
    return false;
  }

  kiln::input::InputSystem* input = runtime_->input_system();
  if (window_ && input) input->AttachWindow(window_.get());
  // Takes the kernel state, so it comes after Setup, and it has run before the image is loaded.
  if (image_info_.setup_callback) image_info_.setup_callback(runtime_->kernel_state());
  if (imgui_drawer_ && input) {
    // Runs on the input system's thread: it reads only the gate.
    std::shared_ptr<OverlayInputGate> gate = overlay_input_gate_;
    // The lambda shares ownership of the gate and does not capture this, so a late call still
    // finds a live gate.
    input->SetActiveCallback([gate] { return gate->guest_input_active(); });
  }

  // The hook may replace the default path in place. The file is looked for on the host first, so a
  // missing one is reported with its host path; LoadXexImage gets the guest path.
  std::string entry_path = kEntryModulePath;
  OnResolveEntryPath(entry_path);
  std::filesystem::path full;
  if (!FindEntryModuleOnHost(game_data_root_, entry_path, &full)) {
    VANTOR_HOST_FAIL_BOXED(fmt::format(kTextEntryNotFound, kiln::path_to_utf8(full)));
    return false;
  }
  status = runtime_->LoadXexImage(entry_path);
  if (IsFailure(status)) {
    VANTOR_HOST_FAIL_BOXED(fmt::format(kTextXexLoadFailed, entry_path, status));
    return false;
  }
  OnXexLoaded();

  if (image_info_.kilncrt_heap == 1 &&
      !kiln::kernel::crt::InitHeap(kiln::cvar::kilncrt_heap_size_mb(), runtime_->memory())) {
    VANTOR_HOST_LOG("core", spdlog::level::err, kTextCrtHeapFailed);
    return false;
  }
  // Asked for last, after Setup, the image and the heap have taken their share, so the whole 1 <<
  // 30 bytes must be free on top of them. The shift by 20 in the message turns that into 1024 MiB.
  if (!kiln::AddressSpaceFree(kTitleAddressRoom)) {
    VANTOR_HOST_LOG("core", spdlog::level::err, kTextAddressSpaceShort, kTitleAddressRoom >> 20);
    return false;
  }
  OnRuntimeReady();
  return true;
}

// Posts the launch instead of running it, because OnInitialize calls this before host_entry has
// entered the message loop. Within the posted call, everything the title relies on comes before
// Resume, and the watcher starts only after it.
void KilnApp::LaunchModule() {
  app_context().CallInUIThreadDeferred([this] {
    // A window closed before the launch ran: there is nothing to start.
    if (shutting_down_.load()) return;
    if (!achievement_toast_) achievement_toast_ = CreateAchievementToast();
    // An id of 0 stands for not registered, here and in OnDestroy, so a second pass through this
    // code adds no second callback.
    if (achievement_toast_ && notification_callback_id_ == 0 && runtime_ && runtime_->kernel_state()) {
      std::weak_ptr<kiln::ui::AchievementNotificationDialog> toast = achievement_toast_;
      notification_callback_id_ =
          runtime_->kernel_state()->achievement_manager()->RegisterNotificationCallback(
              [toast](const kiln::system::AchievementEvent& event) {
                if (auto shown = toast.lock()) shown->OnAchievementEvent(event);
              });
    }
    // One launch per application: a running watcher is never assigned over.
    if (watcher_thread_.joinable()) {
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextAlreadyLaunched);
      return;
    }
    OnBeforeModuleLaunch();

    kiln::system::object_ref<kiln::system::XThread> thread;
    // The thread does not run until Resume below, so shader storage and OnMainThreadCreated come
    // before the title's own code. A missing runtime leaves the reference empty and takes the same
    // failure path.
    if (runtime_) thread = runtime_->PrepareModuleLaunch();
    if (!thread) {
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextLaunchFailed);
      app_context().QuitFromUIThread();
      return;
    }
    // runtime_ is not null here, as the thread would otherwise be empty. Without a graphics
    // system, a cache root or a title id other than 0 the storage is left alone.
    if (kiln::gpu::GraphicsSystem* graphics = runtime_->graphics_system();
        graphics && !runtime_->cache_root().empty()) {
      const uint32_t title_id = runtime_->kernel_state()->title_id();
      if (title_id != 0) {
        VANTOR_HOST_LOG("core", spdlog::level::info, kTextShaderStorage, title_id);
        graphics->InitializeShaderStorage(runtime_->cache_root(), title_id, true);
      }
    }
    OnMainThreadCreated(thread.get());
    kiln::gfx::display_clock().restart();  // a closed window stopped it
    if (kiln::kernel::XFailed(thread->Resume())) {
      // Nothing of the title ran: the teardown is the usual one.
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextTitleThreadFailed);
      // Makes host_entry return kExitFailure whatever code the message loop gives back.
      title_failed_.store(true);
      app_context().QuitFromUIThread();
      return;
    }

    try {
      // The reference moves into the watcher, which keeps the thread object alive until its exit
      // code has been read.
      watcher_thread_ = StartHostThread([this, thread = std::move(thread)]() mutable {
        thread->Wait(0, 0, false, nullptr);
        OnMainThreadExited(thread.get());
        // A non-zero exit code counts as a failed title. OnDestroy joins this thread before
        // host_entry reads title_failed_, so the value is final by then.
        if (thread->exit_code() != 0) title_failed_.store(true);
        VANTOR_HOST_LOG("core", spdlog::level::info, kTextExecutionComplete);
        {
          // If a close is under way, this is what keeps its guard from ending the process.
          std::lock_guard<std::mutex> lock(close_mutex_);
          title_ended_ = true;
        }
        close_cv_.notify_all();
        // Also after a window close: the loop ends once main has returned.
        app_context().CallInUIThread([this] { app_context().QuitFromUIThread(); });
      });
    } catch (const std::exception& e) {
      // The title runs already and nothing could see it end: a teardown
      // would pull the runtime from under it.
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextWatcherFailed, e.what());
      // _exit runs no destructors or exit handlers, so the log has to be flushed by hand first.
      kiln::FlushLogging();
      _exit(kExitFailure);
    }
  });
}

// Finishes the start-up that OnInitialize broke off. It has to be called on the UI thread, since a
// failure calls QuitFromUIThread directly, and while the application exists, since it captures
// this. After a window close it does nothing.
KilnApp::ResumeCallback KilnApp::MakeResumeCallback() {
  return [this](PathConfig paths) {
    if (shutting_down_.load()) return;
    if (ConstructRuntime(std::move(paths))) {
      LaunchModule();
    } else {
      app_context().QuitFromUIThread();
    }
  };
}

void KilnApp::SetupOverlays(kiln::ui::Presenter* presenter, kiln::ui::ImmediateDrawer* immediate_drawer) {
  // The gate lets go of the old drawer before imgui_drawer_ is replaced, and gets the new one only
  // when its presenter and immediate drawer are set. The input thread thus never meets a dead or
  // half-prepared drawer.
  overlay_input_gate_->set_drawer(nullptr);
  imgui_drawer_ = std::make_unique<kiln::ui::ImGuiDrawer>(
      window_.get(), kOverlayZOrder, [this](ImFontAtlas* atlas) { OnSetupFonts(atlas); },
      [this](ImGuiStyle& style, kiln::ui::OverlayStyle& runtime_style) {
        OnSetupStyle(style, runtime_style);
      });
  imgui_drawer_->SetPresenter(presenter);
  imgui_drawer_->SetImmediateDrawer(immediate_drawer);
  overlay_input_gate_->set_drawer(imgui_drawer_.get());
  if (kiln::cvar::show_debug_overlay()) {
    debug_overlay_ = std::make_unique<kiln::ui::DebugOverlayDialog>(imgui_drawer_.get(), frame_stats_source_);
  }
  // The system's achievements view, drawn while the title has it open.
  achievements_view_ = std::make_unique<kiln::ui::AchievementsViewDialog>(imgui_drawer_.get());
  // The four binds capture this, so OnDestroy unregisters them before the overlays they toggle are
  // gone.
  kiln::ui::RegisterBind(kBindDebugOverlay, kKeyDebugOverlay, kDescDebugOverlay,
                         [this] { ToggleDebugOverlay(); });
  kiln::ui::RegisterBind(kBindConsole, kKeyConsole, kDescConsole, [this] { ToggleConsoleOverlay(); });
  kiln::ui::RegisterBind(kBindSettings, kKeySettings, kDescSettings, [this] { ToggleSettingsOverlay(); });
  kiln::ui::RegisterBind(kBindAchievements, kKeyAchievements, kDescAchievements,
                         [this] { ToggleAchievementsOverlay(); });
  // The debug overlay may have been opened above without a toggle, so the gate has to be told
  // here.
  UpdateOverlayInputGate();
  OnOverlaysCreated(imgui_drawer_.get());
}

void KilnApp::ToggleDebugOverlay() {
  ToggleOverlay(debug_overlay_, imgui_drawer_.get(), frame_stats_source_);
  UpdateOverlayInputGate();
}

void KilnApp::ToggleConsoleOverlay() {
  ToggleOverlay(console_overlay_, imgui_drawer_.get(), log_capture_sink_);
  UpdateOverlayInputGate();
}

void KilnApp::ToggleSettingsOverlay() {
  ToggleOverlay(settings_overlay_, imgui_drawer_.get(), config_path_);
  UpdateOverlayInputGate();
}

void KilnApp::ToggleAchievementsOverlay() {
  if (achievements_overlay_) {
    achievements_overlay_.reset();
  } else {
    // May give null, in which case the update below counts the overlay as closed.
    achievements_overlay_ = CreateAchievementsOverlay();
  }
  UpdateOverlayInputGate();
}

// Has to follow a change to any of these four pointers, because the input thread sees only the
// stored flag. The achievements view and the toast are not counted, so neither makes the gate ask
// the drawer.
void KilnApp::UpdateOverlayInputGate() {
  overlay_input_gate_->set_overlay_open(debug_overlay_ || console_overlay_ || settings_overlay_ ||
                                        achievements_overlay_);
}

void KilnApp::SetFrameStatsSource(kiln::ui::FrameStatsSource source) {
  // Kept as well as passed on: ToggleDebugOverlay builds each new overlay from this member.
  frame_stats_source_ = std::move(source);
  if (debug_overlay_) debug_overlay_->SetStatsSource(frame_stats_source_);
}

// Null before there is a runtime with a kernel state and again once OnDestroy has dropped it, so
// callers have to test the result.
kiln::system::AchievementManager* KilnApp::GetAchievementManager() const {
  if (!runtime_ || !runtime_->kernel_state()) return nullptr;
  return runtime_->kernel_state()->achievement_manager();
}

void KilnApp::OnResize(kiln::ui::UIEvent&) {
  uint32_t width = 0, height = 0;
  uint32_t base_dpi = kiln::ui::Window::kBaseDpi, dpi = base_dpi;
  if (window_) {
    const auto state = static_cast<uint8_t>(window_->state());
    // The size is asked for only in states 1 to 4; in any other the hooks are still called, with 0
    // by 0.
    if (state >= 1 && state <= 4) {
      width = window_->GetActualPhysicalWidth();
      height = window_->GetActualPhysicalHeight();
    }
    base_dpi = window_->GetBaseDpi();
    dpi = window_->GetCurrentDpi();
    // The DPI is a divisor below, so 0 is replaced by the base, which gives a scale of one.
    if (dpi == 0) dpi = base_dpi;
  }
  OnWindowResized(width, height);
  // Rounded up so that a fraction still counts as a whole pixel: 1280 physical pixels at a base of
  // 96 and a DPI of 144 are 853.33, reported as 854.
  const auto logical = [&](uint32_t pixels) {
    return static_cast<uint32_t>(std::ceil(double(pixels) * base_dpi / dpi));
  };
  OnWindowResizedLogical(logical(width), logical(height));
}

void KilnApp::OnDpiChanged(kiln::ui::UIEvent&) {
  uint32_t base_dpi = kiln::ui::Window::kBaseDpi, dpi = base_dpi;
  if (window_) {
    base_dpi = window_->GetBaseDpi();
    dpi = window_->GetCurrentDpi();
    if (dpi == 0) dpi = base_dpi;
  }
  // The inverse of the factor in OnResize: a DPI of 144 over a base of 96 gives 1.5.
  OnWindowScaleChanged(static_cast<float>(dpi) / static_cast<float>(base_dpi));
}

void KilnApp::OnKeyDown(kiln::ui::KeyEvent& e) { kiln::ui::ProcessKeyEvent(e); }

// A close is a quit: the title sees its end asked for and returns from its
// main as its exit entry makes it, so the start-up table's exit order runs
// and its saves are written; the watcher then ends the loop. Only a title
// that does not return in time is cut short.
void KilnApp::OnClosing() {
  // Only the first close goes on. A second one would assign over the running close_guard_, and
  // assigning to a joinable std::thread terminates the process. The same flag stops a launch or
  // resume that is still pending.
  if (shutting_down_.exchange(true)) return;
  VANTOR_HOST_LOG("core", spdlog::level::info, kTextWindowClosing);
  // A present waiting for the display's next tick returns now.
  kiln::gfx::display_clock().stop();
  if (runtime_ && runtime_->kernel_state()) runtime_->kernel_state()->TerminateTitle();
  if (kiln::xam::dirty_disc_screen_holds_title()) {
    // The system's damaged-disc screen keeps the title for good: nothing
    // it holds can end by itself.
    VANTOR_HOST_LOG("core", spdlog::level::info, kTextTitleHeld);
    kiln::FlushLogging();
    _exit(kExitWindowClosed);
  }
  if (!watcher_thread_.joinable()) {
    // No title runs (or it has not been launched): nothing to wait for.
    app_context().QuitFromUIThread();
    return;
  }
  // The watcher stays joinable after its thread has finished, so a title that has just ended by
  // itself comes this way too; the guard then finds title_ended_ set and returns at once.
  VANTOR_HOST_LOG("core", spdlog::level::info, kTextTitleEnding);
  try {
    // OnClosing returns with the message loop still running, and the quit comes from the watcher.
    // UI thread calls made while the title winds down can still be served.
    close_guard_ = StartHostThread([this] {
      std::unique_lock<std::mutex> lock(close_mutex_);
      const std::chrono::milliseconds grace =
          g_close_grace.count() > 0 ? g_close_grace : std::chrono::milliseconds(kCloseGraceSeconds * 1000);
      // The predicate is tested before the wait and after each wake. False means that the grace
      // ran out with the title still running: 15 * 1000 ms by default, logged as 15 seconds.
      if (close_cv_.wait_for(lock, grace, [this] { return title_ended_; })) return;
      VANTOR_HOST_LOG("core", spdlog::level::err, kTextTitleHung, double(grace.count()) / 1000.0);
      kiln::FlushLogging();
      _exit(kExitWindowClosed);
    });
  } catch (const std::exception& e) {
    // Nothing could cut a title that does not end short: end it now, as a
    // close with nothing to wait for does.
    VANTOR_HOST_LOG("core", spdlog::level::err, kTextCloseCannotWait, e.what());
    kiln::FlushLogging();
    _exit(kExitWindowClosed);
  }
}

// Also runs after a start-up that failed half-way, so members are tested before use. Dialogs go
// before the drawer they were built on, the drawers before the window, and the window before the
// runtime.
void KilnApp::OnDestroy() {
  // The loop can end without OnClosing, and a title thread waiting for a display tick would hold
  // up the join below.
  kiln::gfx::display_clock().stop();
  OnBeforeDestroy();
  kiln::ui::UnregisterBind(kBindDebugOverlay);
  kiln::ui::UnregisterBind(kBindConsole);
  kiln::ui::UnregisterBind(kBindSettings);
  kiln::ui::UnregisterBind(kBindAchievements);
  if (notification_callback_id_ != 0) {
    // The manager is reached through runtime_, so this has to come before the runtime is dropped.
    if (auto* manager = GetAchievementManager()) manager->UnregisterCallback(notification_callback_id_);
    notification_callback_id_ = 0;
  }
  achievement_toast_.reset();
  achievements_view_.reset();
  achievements_overlay_.reset();
  settings_overlay_.reset();
  console_overlay_.reset();
  debug_overlay_.reset();
  UpdateOverlayInputGate();
  // The input system may still ask the gate; it must not reach a dead drawer.
  overlay_input_gate_->set_drawer(nullptr);
  if (imgui_drawer_) {
    imgui_drawer_->SetPresenter(nullptr);
    imgui_drawer_->SetImmediateDrawer(nullptr);
    imgui_drawer_.reset();
  }
  if (immediate_drawer_) {
    immediate_drawer_->SetPresenter(nullptr);
    immediate_drawer_.reset();
  }
  if (runtime_) {
    // The runtime outlives the window in the order below, so it has to let go of the window first.
    runtime_->set_display_window(nullptr);
    runtime_->set_imgui_drawer(nullptr);
  }
  kiln::ui::FrameShotsAttach(nullptr, nullptr);
  if (window_) window_->SetPresenter(nullptr);
  // Joined while runtime_ still exists, since the title may be running on it until the watcher
  // returns.
  if (watcher_thread_.joinable()) watcher_thread_.join();
  if (window_) {
    window_->RemoveInputListener(this);
    window_->RemoveListener(this);
    window_.reset();
  }
  runtime_.reset();
  // Still set only if Setup did not take the graphics system or was never reached; it goes last
  // because the presenter and drawers came from it.
  graphics_system_.reset();
}

}  // namespace vantor::host
