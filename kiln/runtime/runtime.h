#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kiln/kernel/kernel_types.h"
#include "kiln/runtime/ppc_image_info.h"
#include "kiln/runtime/xex_module.h"
#include "kiln/system/xobject.h"

namespace kiln {
namespace audio { class AudioSystem; }
namespace input { class InputSystem; }
namespace gpu { class GraphicsSystem; }
namespace ui {
class ImGuiDrawer;
class Window;
class WindowedAppContext;
}  // namespace ui
namespace system {
class KernelState;
class XThread;
}  // namespace system

class Memory;
class Runtime;
class FunctionDispatcher;

using Status = kernel::X_STATUS;

using AudioSystemFactory =
    std::function<std::unique_ptr<audio::AudioSystem>(FunctionDispatcher*)>;
using InputSystemFactory =
    std::function<std::unique_ptr<input::InputSystem>(bool)>;
using KernelInitializer = std::function<void(Runtime*, system::KernelState*)>;

// Everything the host hands to Setup; consumed by it.
struct RuntimeConfig {
  RuntimeConfig();
  RuntimeConfig(RuntimeConfig&&) noexcept;
  RuntimeConfig& operator=(RuntimeConfig&&) noexcept;
  ~RuntimeConfig();

  std::unique_ptr<gpu::GraphicsSystem> graphics_system;
  std::string gpu_plugin_name;
  AudioSystemFactory audio_system_factory;
  InputSystemFactory input_system_factory;
  KernelInitializer kernel_initializer;
  bool option_flag = false;
};

// Runs host-side work on behalf of the title for subsystems (audio) that call
// back into it. The title's code is native, so a dispatch is a plain call on
// the caller's thread.
class FunctionDispatcher {
 public:
  explicit FunctionDispatcher(Runtime* runtime) : runtime_(runtime) {}
  Runtime* runtime() const { return runtime_; }
  void Dispatch(const std::function<void()>& fn) const {
    if (fn) fn();
  }

 private:
  Runtime* runtime_;
};

// Failure knobs for tests; every status or null result can be provoked.
struct RuntimeTestKnobs {
  bool fail_setup = false;
  Status setup_status = kernel::X_STATUS_UNSUCCESSFUL;  // what a failing Setup returns
  bool fail_load_xex = false;                    // LoadXexImage fails even for a present file
  Status load_xex_status = kernel::X_STATUS_UNSUCCESSFUL;
  bool fail_prepare_launch = false;              // PrepareModuleLaunch returns none
  bool fail_memory = false;                      // guest memory cannot be reserved
};

class Runtime {
 public:
  Runtime(std::filesystem::path game_data_root, std::filesystem::path user_data_root,
          std::filesystem::path update_data_root, std::filesystem::path cache_root,
          std::filesystem::path metadata_root);
  ~Runtime();

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Registers the function table, fills the indirect-call table, runs the
  // kernel initialiser and builds audio and input through the factories.
  Status Setup(const PPCImageInfo& image_info, RuntimeConfig&& config);

  // Maps "game:\" onto the game data root and reads the module's header;
  // fails when the file is absent or is no module for this image. The
  // kernel state takes the module's title id.
  Status LoadXexImage(const std::string& guest_path);
  const XexModuleInfo& module_info() const { return module_info_; }

  // The title's main thread, suspended, running the module's entry point;
  // none when no module is loaded or the entry point has no function.
  system::object_ref<system::XThread> PrepareModuleLaunch();

  // Guest address of the indirect-call table slot for a code address.
  uint32_t IndirectTableSlot(uint32_t guest_address) const;

  void set_app_context(ui::WindowedAppContext* context) { app_context_ = context; }
  void set_display_window(ui::Window* window) { display_window_ = window; }
  void set_imgui_drawer(ui::ImGuiDrawer* drawer) { imgui_drawer_ = drawer; }
  ui::WindowedAppContext* app_context() const { return app_context_; }
  ui::Window* display_window() const { return display_window_; }
  ui::ImGuiDrawer* imgui_drawer() const { return imgui_drawer_; }

  input::InputSystem* input_system() const { return input_system_.get(); }
  audio::AudioSystem* audio_system() const { return audio_system_.get(); }
  system::KernelState* kernel_state() const { return kernel_state_.get(); }
  Memory* memory() const { return memory_.get(); }
  gpu::GraphicsSystem* graphics_system() const { return graphics_system_.get(); }
  FunctionDispatcher* function_dispatcher() { return &dispatcher_; }

  const std::filesystem::path& game_data_root() const { return game_data_root_; }
  const std::filesystem::path& user_data_root() const { return user_data_root_; }
  const std::filesystem::path& update_data_root() const { return update_data_root_; }
  const std::filesystem::path& cache_root() const { return cache_root_; }
  const std::filesystem::path& metadata_root() const { return metadata_root_; }
  const std::string& gpu_plugin_name() const { return gpu_plugin_name_; }
  bool option_flag() const { return option_flag_; }
  bool is_set_up() const { return set_up_; }
  const std::string& loaded_module_path() const { return loaded_module_path_; }
  const PPCImageInfo& image_info() const { return image_info_; }

  // Host path of a guest path under the game root ("game:\" or "d:\").
  std::filesystem::path ResolveGuestPath(const std::string& guest_path) const;

  RuntimeTestKnobs& test_knobs() { return knobs_; }

 private:
  // The fixed header and what its header size covers (less when the file
  // ends sooner); false when the file cannot be read at all.
  static bool ReadModuleHeader(const std::filesystem::path& path, std::vector<uint8_t>& out);

  std::filesystem::path game_data_root_;
  std::filesystem::path user_data_root_;
  std::filesystem::path update_data_root_;
  std::filesystem::path cache_root_;
  std::filesystem::path metadata_root_;

  ui::WindowedAppContext* app_context_ = nullptr;
  ui::Window* display_window_ = nullptr;
  ui::ImGuiDrawer* imgui_drawer_ = nullptr;

  FunctionDispatcher dispatcher_;
  PPCImageInfo image_info_{};
  std::unique_ptr<Memory> memory_;
  std::unique_ptr<system::KernelState> kernel_state_;
  std::unique_ptr<gpu::GraphicsSystem> graphics_system_;
  std::unique_ptr<audio::AudioSystem> audio_system_;
  std::unique_ptr<input::InputSystem> input_system_;
  std::string gpu_plugin_name_;
  bool option_flag_ = false;
  bool set_up_ = false;
  std::string loaded_module_path_;
  XexModuleInfo module_info_;
  RuntimeTestKnobs knobs_;
};

}  // namespace kiln
