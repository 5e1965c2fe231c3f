#include "app/kiln_app.h"

#include <cmath>
#include <unistd.h>

#include "app/constants.h"
#include "app/host_log.h"
#include "kiln/cvar/cvar.h"
#include "kiln/filesystem/filesystem.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/logging/logging.h"
#include "kiln/system/kernel_state.h"
#include "kiln/ui/binds.h"
#include "kiln/ui/imgui_drawer.h"
#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/window.h"

namespace vantor::host {

KilnApp::KilnApp(kiln::ui::WindowedAppContext& app_context, std::string name,
                 const kiln::PPCImageInfo& image_info, std::string description)
    : kiln::ui::WindowedApp(app_context, std::move(name), std::move(description)),
      image_info_(image_info) {}

KilnApp::~KilnApp() {
  // OnDestroy joins the watcher; a joinable thread left here would end the
  // process.
  if (watcher_thread_.joinable()) watcher_thread_.join();
}

bool KilnApp::OnInitialize() {
  if (!SetupEnvironment()) return false;
  if (!SetupPresentation()) return false;
  std::optional<PathConfig> paths = ResolvePaths(path_config_, MakeResumeCallback());
  if (!paths) return true;  // start-up goes on when the resume callable runs
  if (!ConstructRuntime(std::move(*paths))) return false;
  LaunchModule();
  return true;
}

std::optional<PathConfig> KilnApp::ResolvePaths(const PathConfig& paths, ResumeCallback) {
  return paths;
}

std::unique_ptr<kiln::ui::ImmediateDrawer> KilnApp::CreateFallbackImmediateDrawer() {
  return nullptr;
}

std::unique_ptr<kiln::ui::ImGuiDialog> KilnApp::CreateAchievementsOverlay() { return nullptr; }

std::shared_ptr<kiln::ui::AchievementNotificationDialog> KilnApp::CreateAchievementToast() {
  return nullptr;
}

bool KilnApp::SetupEnvironment() {
  const std::filesystem::path exe_folder = kiln::filesystem::GetExecutableFolder();
  const std::string& name = GetName();

  PathConfig paths;
  paths.game_data_root = kiln::path_from_utf8(kiln::cvar::game_data_root());
  paths.user_data_root = kiln::path_from_utf8(kiln::cvar::user_data_root());
  if (paths.user_data_root.empty()) paths.user_data_root = kiln::filesystem::GetUserFolder() / name;
  paths.update_data_root = kiln::path_from_utf8(kiln::cvar::update_data_root());
  paths.cache_root = kiln::path_from_utf8(kiln::cvar::cache_root());
  if (paths.cache_root.empty()) paths.cache_root = paths.user_data_root / kCacheFolder;
  paths.metadata_root = kiln::path_from_utf8(kiln::cvar::metadata_root());
  paths.config_file = exe_folder / (name + kConfigExtension);

  OnConfigurePaths(paths);
  game_data_root_ = paths.game_data_root;
  user_data_root_ = paths.user_data_root;
  update_data_root_ = paths.update_data_root;
  cache_root_ = paths.cache_root;
  metadata_root_ = paths.metadata_root;
  config_path_ = paths.config_file;
  path_config_ = paths;

  std::error_code ec;
  const bool config_exists = std::filesystem::exists(config_path_, ec);
  if (config_exists) kiln::cvar::LoadConfig(config_path_);

  const std::string log_file = kiln::cvar::log_file();
  std::string level = kiln::cvar::log_level();
  if (kiln::cvar::log_verbose() && level == "info") level = "trace";
  auto category_levels = kiln::ParseCategoryLevelsFromConfig(config_path_);
  std::optional<std::filesystem::path> file;
  if (!log_file.empty()) file = kiln::path_from_utf8(log_file);
  kiln::LogConfig log_config = kiln::BuildLogConfig(file, level, std::move(category_levels));
  if (log_file.empty()) {
    log_config.app_name = name;
    log_config.log_folder = kiln::path_to_utf8(exe_folder / kLogsFolder);
  }
  kiln::InitLogging(log_config);
  kiln::RegisterLogLevelCallback();

  log_capture_sink_ = std::make_shared<LogCaptureSink>();
  kiln::AddSink(log_capture_sink_);
  OnLoggingReady();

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

bool KilnApp::SetupPresentation() { return true; }

bool KilnApp::ConstructRuntime(PathConfig paths) { return true; }

void KilnApp::LaunchModule() {}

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

void KilnApp::SetupOverlays(kiln::ui::Presenter*, kiln::ui::ImmediateDrawer*) {}

void KilnApp::SetFrameStatsSource(kiln::ui::FrameStatsSource source) {
  frame_stats_source_ = std::move(source);
  if (debug_overlay_) debug_overlay_->SetStatsSource(frame_stats_source_);
}

kiln::system::AchievementManager* KilnApp::GetAchievementManager() const {
  if (!runtime_ || !runtime_->kernel_state()) return nullptr;
  return runtime_->kernel_state()->achievement_manager();
}

void KilnApp::OnResize(kiln::ui::UIEvent&) {
  uint32_t width = 0, height = 0;
  uint32_t base_dpi = kiln::ui::Window::kBaseDpi, dpi = base_dpi;
  if (window_) {
    const auto state = static_cast<uint8_t>(window_->state());
    if (state >= 1 && state <= 4) {
      width = window_->GetActualPhysicalWidth();
      height = window_->GetActualPhysicalHeight();
    }
    base_dpi = window_->GetBaseDpi();
    dpi = window_->GetCurrentDpi();
    if (dpi == 0) dpi = base_dpi;
  }
  OnWindowResized(width, height);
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
  OnWindowScaleChanged(static_cast<float>(dpi) / static_cast<float>(base_dpi));
}

void KilnApp::OnKeyDown(kiln::ui::KeyEvent& e) { kiln::ui::ProcessKeyEvent(e); }

void KilnApp::OnClosing() {
  VANTOR_HOST_LOG("core", spdlog::level::info, "Window closing, shutting down...");
  shutting_down_.store(true);
  if (runtime_ && runtime_->kernel_state()) runtime_->kernel_state()->TerminateTitle();
  VANTOR_HOST_LOG("core", spdlog::level::info, "Title terminated; hard-exiting process.");
  kiln::FlushLogging();
  _exit(kExitWindowClosed);
}

void KilnApp::OnDestroy() {
  OnBeforeDestroy();
  kiln::ui::UnregisterBind(kBindDebugOverlay);
  kiln::ui::UnregisterBind(kBindConsole);
  kiln::ui::UnregisterBind(kBindSettings);
  kiln::ui::UnregisterBind(kBindAchievements);
  if (notification_callback_id_ != 0) {
    if (auto* manager = GetAchievementManager()) manager->UnregisterCallback(notification_callback_id_);
    notification_callback_id_ = 0;
  }
  achievement_toast_.reset();
  achievements_overlay_.reset();
  settings_overlay_.reset();
  console_overlay_.reset();
  debug_overlay_.reset();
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
    runtime_->set_display_window(nullptr);
    runtime_->set_imgui_drawer(nullptr);
  }
  if (window_) window_->SetPresenter(nullptr);
  if (watcher_thread_.joinable()) watcher_thread_.join();
  if (window_) {
    window_->RemoveInputListener(this);
    window_->RemoveListener(this);
    window_.reset();
  }
  runtime_.reset();
}

}  // namespace vantor::host
