// The reusable host application: owns every host-side resource and carries
// the start-up steps as virtual operations a title can customise.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/log_capture_sink.h"
#include "kiln/runtime/runtime.h"
#include "kiln/ui/overlay_dialogs.h"
#include "kiln/ui/window_listener.h"
#include "kiln/ui/windowed_app.h"

struct ImFontAtlas;
struct ImGuiStyle;

namespace kiln::ui {
class AchievementNotificationDialog;
class ImGuiDrawer;
class ImmediateDrawer;
class Presenter;
class Window;
struct OverlayStyle;
}  // namespace kiln::ui
namespace kiln::system {
class AchievementManager;
class XThread;
}  // namespace kiln::system

namespace vantor::host {

struct PathConfig {
  std::filesystem::path game_data_root;
  std::filesystem::path user_data_root;
  std::filesystem::path update_data_root;
  std::filesystem::path cache_root;
  std::filesystem::path metadata_root;
  std::filesystem::path config_file;
};

// The window title: `window_title` when given, else the application name,
// then one blank and the build stamp when asked for.
std::string WindowTitleFor(const std::string& window_title, bool build_stamp,
                           const std::string& app_name);

// The host file behind an entry path under the game data root: only the
// exact "game:\" or "d:\" prefix is dropped, '\' becomes '/', and only the
// last component is matched without regard to case. `full` receives the path
// looked for.
std::optional<std::filesystem::path> FindEntryModuleOnHost(const std::filesystem::path& game_data_root,
                                                           const std::string& entry_path,
                                                           std::filesystem::path* full = nullptr);

// What the input-active callable reads on the input system's thread: whether
// an overlay is open (written on the UI thread) and, under the lock, the
// overlay drawer's capture wish.
class OverlayInputGate {
 public:
  bool guest_input_active() const;
  void set_overlay_open(bool open) { overlay_open_.store(open, std::memory_order_release); }
  bool overlay_open() const { return overlay_open_.load(std::memory_order_acquire); }
  void set_drawer(kiln::ui::ImGuiDrawer* drawer);

 private:
  std::atomic<bool> overlay_open_{false};
  mutable std::mutex mutex_;
  kiln::ui::ImGuiDrawer* drawer_ = nullptr;
};

class KilnApp : public kiln::ui::WindowedApp,
                public kiln::ui::WindowListener,
                public kiln::ui::WindowInputListener {
 public:
  using ResumeCallback = std::function<void(PathConfig)>;

  KilnApp(kiln::ui::WindowedAppContext& app_context, std::string name,
          const kiln::PPCImageInfo& image_info, std::string description = {});
  ~KilnApp() override;

  bool OnInitialize() override;
  void OnDestroy() override;

  // Hooks; the defaults do nothing unless stated.
  virtual void OnCreateGraphicsSystem(std::unique_ptr<kiln::gpu::GraphicsSystem>& graphics_system) {}
  virtual void OnResolveEntryPath(std::string& entry_path) {}
  virtual void OnRuntimeReady() {}
  virtual void OnOverlaysCreated(kiln::ui::ImGuiDrawer* overlay_drawer) {}
  virtual void OnBeforeDestroy() {}
  virtual void OnConfigurePaths(PathConfig& paths) {}
  // The default resolves at once; an override may answer none and call
  // resume later, on the UI thread.
  virtual std::optional<PathConfig> ResolvePaths(const PathConfig& paths, ResumeCallback resume);
  virtual void OnSetupFonts(ImFontAtlas* font_atlas) {}
  virtual void OnSetupStyle(ImGuiStyle& style, kiln::ui::OverlayStyle& runtime_style) {}
  virtual void OnLoggingReady() {}
  virtual void OnXexLoaded() {}
  virtual void OnBeforeModuleLaunch() {}
  virtual void OnMainThreadCreated(kiln::system::XThread* thread) {}
  virtual void OnMainThreadExited(kiln::system::XThread* thread) {}
  virtual std::unique_ptr<kiln::ui::ImmediateDrawer> CreateFallbackImmediateDrawer();
  virtual void OnWindowResizedLogical(uint32_t width, uint32_t height) {}
  virtual void OnWindowResized(uint32_t width, uint32_t height) {}
  virtual bool OnWindowQuery(kiln::ui::UIEvent& e) { return true; }
  virtual void OnWindowToggle(bool on) {}
  virtual void OnWindowScaleChanged(float scale) {}
  virtual void OnWindowNoticeA(kiln::ui::FileDropEvent& e) {}
  virtual void OnWindowNoticeB(kiln::ui::UIEvent& e) {}
  virtual std::unique_ptr<kiln::ui::ImGuiDialog> CreateAchievementsOverlay();
  virtual std::shared_ptr<kiln::ui::AchievementNotificationDialog> CreateAchievementToast();

  // Start-up steps.
  virtual bool SetupEnvironment();
  virtual bool ConstructRuntime(PathConfig paths);
  virtual bool SetupPresentation();
  virtual void LaunchModule();
  virtual void OnClosing();

  // Window listener notifications, mapped onto the hooks.
  bool OnCloseRequested(kiln::ui::UIEvent& e) override { return OnWindowQuery(e); }
  void OnClosing(kiln::ui::UIEvent& e) override { OnClosing(); }
  void OnResize(kiln::ui::UIEvent& e) override;
  void OnDpiChanged(kiln::ui::UIEvent& e) override;
  void OnGotFocus(kiln::ui::UIEvent& e) override { OnWindowToggle(true); }
  void OnLostFocus(kiln::ui::UIEvent& e) override { OnWindowToggle(false); }
  void OnFileDrop(kiln::ui::FileDropEvent& e) override { OnWindowNoticeA(e); }
  void OnMonitorUpdate(kiln::ui::UIEvent& e) override { OnWindowNoticeB(e); }
  // Input listener: keys go to the bindings.
  void OnKeyDown(kiln::ui::KeyEvent& e) override;

  void SetupOverlays(kiln::ui::Presenter* presenter, kiln::ui::ImmediateDrawer* immediate_drawer);
  ResumeCallback MakeResumeCallback();
  void SetFrameStatsSource(kiln::ui::FrameStatsSource source);
  kiln::system::AchievementManager* GetAchievementManager() const;
  // The input system's view of the overlays.
  const std::shared_ptr<OverlayInputGate>& overlay_input_gate() const { return overlay_input_gate_; }

  // Test knob: runtimes built by ConstructRuntime start with these knobs.
  static void SetRuntimeKnobsForTesting(const kiln::RuntimeTestKnobs& knobs);
  // Test knob: how long a closed window waits for the title's main (0: the
  // shipped kCloseGraceSeconds).
  static void SetCloseGraceForTesting(std::chrono::milliseconds grace);
  // Test knob: the next thread the application itself starts (the watcher,
  // the close's guard) fails to start.
  static void FailNextThreadStartForTesting();

  // State for tests and the title.
  const kiln::PPCImageInfo& image_info() const { return image_info_; }
  const PathConfig& path_config() const { return path_config_; }
  const std::filesystem::path& game_data_root() const { return game_data_root_; }
  const std::filesystem::path& user_data_root() const { return user_data_root_; }
  const std::filesystem::path& update_data_root() const { return update_data_root_; }
  const std::filesystem::path& cache_root() const { return cache_root_; }
  const std::filesystem::path& metadata_root() const { return metadata_root_; }
  const std::filesystem::path& config_path() const { return config_path_; }
  const std::shared_ptr<LogCaptureSink>& log_capture_sink() const { return log_capture_sink_; }
  kiln::Runtime* runtime() const { return runtime_.get(); }
  kiln::ui::Window* window() const { return window_.get(); }
  kiln::ui::ImGuiDrawer* overlay_drawer() const { return imgui_drawer_.get(); }
  kiln::ui::ImmediateDrawer* immediate_drawer() const { return immediate_drawer_.get(); }
  kiln::gpu::GraphicsSystem* graphics_system() const { return graphics_system_.get(); }
  kiln::ui::DebugOverlayDialog* debug_overlay() const { return debug_overlay_.get(); }
  kiln::ui::ConsoleDialog* console_overlay() const { return console_overlay_.get(); }
  kiln::ui::SettingsDialog* settings_overlay() const { return settings_overlay_.get(); }
  kiln::ui::ImGuiDialog* achievements_overlay() const { return achievements_overlay_.get(); }
  const std::shared_ptr<kiln::ui::AchievementNotificationDialog>& achievement_toast() const {
    return achievement_toast_;
  }
  uint64_t notification_callback_id() const { return notification_callback_id_; }
  bool watcher_running() const { return watcher_thread_.joinable(); }
  bool shutting_down() const { return shutting_down_.load(); }
  // The title's main returned non-zero: its own start-up failed.
  bool title_failed() const { return title_failed_.load(); }

 protected:
  // The four overlay toggles of the key bindings.
  void ToggleDebugOverlay();
  void ToggleConsoleOverlay();
  void ToggleSettingsOverlay();
  void ToggleAchievementsOverlay();
  // UI thread: tells the input gate whether any of the four overlays is open.
  void UpdateOverlayInputGate();

  kiln::PPCImageInfo image_info_;
  PathConfig path_config_;
  std::unique_ptr<kiln::gpu::GraphicsSystem> graphics_system_;
  std::string gpu_plugin_name_;
  kiln::AudioSystemFactory audio_system_factory_;
  kiln::InputSystemFactory input_system_factory_;
  kiln::KernelInitializer kernel_initializer_;
  bool runtime_option_flag_ = false;
  std::filesystem::path game_data_root_;
  std::filesystem::path user_data_root_;
  std::filesystem::path update_data_root_;
  std::filesystem::path cache_root_;
  std::filesystem::path metadata_root_;
  std::unique_ptr<kiln::Runtime> runtime_;
  std::unique_ptr<kiln::ui::Window> window_;
  std::thread watcher_thread_;
  // After a window close: ends the process should the title's main not
  // return in time. title_ended_ (under close_mutex_) stops it.
  std::thread close_guard_;
  std::mutex close_mutex_;
  std::condition_variable close_cv_;
  bool title_ended_ = false;
  // Written on the UI thread, read by the watcher and the resume callable.
  std::atomic<bool> shutting_down_{false};
  // Written by the watcher before it asks the loop to quit.
  std::atomic<bool> title_failed_{false};
  std::unique_ptr<kiln::ui::ImmediateDrawer> immediate_drawer_;
  std::unique_ptr<kiln::ui::ImGuiDrawer> imgui_drawer_;
  std::shared_ptr<LogCaptureSink> log_capture_sink_;
  std::unique_ptr<kiln::ui::DebugOverlayDialog> debug_overlay_;
  std::unique_ptr<kiln::ui::ConsoleDialog> console_overlay_;
  std::unique_ptr<kiln::ui::SettingsDialog> settings_overlay_;
  std::unique_ptr<kiln::ui::ImGuiDialog> achievements_overlay_;
  std::unique_ptr<kiln::ui::ImGuiDialog> achievements_view_;
  std::shared_ptr<kiln::ui::AchievementNotificationDialog> achievement_toast_;
  uint64_t notification_callback_id_ = 0;
  kiln::ui::FrameStatsSource frame_stats_source_;
  std::filesystem::path config_path_;
  std::shared_ptr<OverlayInputGate> overlay_input_gate_ = std::make_shared<OverlayInputGate>();
  // Callbacks that may outlive the application check this first.
  std::shared_ptr<KilnApp*> alive_token_ = std::make_shared<KilnApp*>(this);
};

}  // namespace vantor::host
