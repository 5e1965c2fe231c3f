/*
 * Holds the values behind three host flags and registers them with the flag system during static
 * initialisation. Each value is a function-local static, so it is constructed on first use,
 * whichever registration or reader comes first. The flag system's setters and the public readers
 * share that storage: texts under a mutex, the switch as an atomic.
 */
#include "app/host_flags.h"

#include <atomic>
#include <mutex>

#include "kiln/cvar/cvar.h"

namespace vantor::host {
namespace {

// The values are written by the flag system (command line, environment,
// configuration file, settings overlay) and read on other threads.
struct TextFlag {
  mutable std::mutex mutex;
  std::string value;
  std::string get() const {
    std::lock_guard<std::mutex> lock(mutex);
    // Copied while the lock is held, so a reader never keeps a reference into a string that set()
    // is replacing.
    return value;
  }
  void set(const std::string& v) {
    std::lock_guard<std::mutex> lock(mutex);
    value = v;
  }
};

TextFlag& window_title_value() {
  static TextFlag v;
  return v;
}
TextFlag& gpu_plugin_value() {
  static TextFlag v;
  return v;
}
std::atomic<bool>& build_stamp_value() {
  static std::atomic<bool> v{false};
  return v;
}

kiln::cvar::FlagEntry TextEntry(const char* name, const char* group, const char* help,
                                TextFlag& (*value)()) {
  kiln::cvar::FlagEntry e;
  e.name = name;
  e.type = kiln::cvar::FlagType::kString;
  e.group = group;
  e.help = help;
  // Any text is taken, so the setter reports success without looking at it.
  e.setter = [value](const std::string& t) { value().set(t); return true; };
  e.getter = [value] { return value().get(); };
  e.on_applied = [] {};
  e.lifecycle = kiln::cvar::kLifecycleLive;
  e.default_value = "";
  return e;
}

// Registered before the entry runs; unregistered at exit in reverse order.
kiln::cvar::FlagRegistrar g_window_title_flag(TextEntry(
    "window_title", "UI",
    "Text for the window title bar. Empty (the default) uses the title's own name. A bundle "
    "that ships to someone else wants the game's real name here, not the project slug.",
    &window_title_value));
kiln::cvar::FlagRegistrar g_build_stamp_flag(kiln::cvar::AnyTextBoolFlag(
    "window_title_build_stamp", "UI",
    "Append the SDK build stamp to the window title. Useful while bringing a title up and "
    "telling two builds apart; noise in anything handed to a player, so off by default.",
    &build_stamp_value()));
kiln::cvar::FlagRegistrar g_gpu_plugin_flag(TextEntry(
    "gpu_plugin", "GPU",
    "GPU emulation plugin to load at startup (e.g. 'xenos'); empty disables GPU emulation",
    &gpu_plugin_value));
// Initialised after g_gpu_plugin_flag, as variables in one file go in order; it replaces the live
// lifecycle that TextEntry gave the entry.
const bool g_gpu_plugin_startup = g_gpu_plugin_flag.apply_(
    [](kiln::cvar::FlagEntry& e) { e.lifecycle = kiln::cvar::kLifecycleStartup; });

}  // namespace

std::string window_title() { return window_title_value().get(); }
bool window_title_build_stamp() { return build_stamp_value().load(); }
std::string gpu_plugin() { return gpu_plugin_value().get(); }

void EnsureHostFlagsRegistered() { (void)g_gpu_plugin_startup; }

}  // namespace vantor::host
