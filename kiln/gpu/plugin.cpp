/*
 * Turns a plug-in name into a GraphicsSystem, either the built-in one or one made by a shared
 * library found beside the executable or the runtime library. CreateGraphicsSystem tries the
 * search folders in order and gathers a reason for each file it refuses. Its outcome goes through
 * SetResult into one mutex-guarded record, which the last_plugin functions copy out. The two
 * switches are atomics, read during a load without that mutex.
 */
#include "kiln/gpu/plugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "kiln/gpu/null/null_graphics_system.h"
#include "kiln/logging/logging.h"

namespace kiln::gpu {
namespace {

std::atomic<bool> g_fail_load{false};
std::atomic<bool> g_fallback_to_null{true};

struct LoaderState {
  std::mutex mutex;
  std::string last_error;
  std::string last_source;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

void SetResult(std::string error, std::string source) {
  LoaderState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.last_error = std::move(error);
  s.last_source = std::move(source);
}

// Plug-in names become file names: letters, digits and '_' only.
bool ValidName(std::string_view name) {
  // Refusing '/' and '.' keeps the name inside the search folder: "../x" fails at its first
  // character.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path stands for failure; PluginSearchFolders skips it.
  if (ec) return {};
  return exe.parent_path();
}

std::filesystem::path RuntimeLibraryFolder() {
  Dl_info info{};
  // The function's own address leads dladdr to the file holding this code: the runtime library, or
  // the executable when the code is linked into it.
  if (dladdr(reinterpret_cast<const void*>(&RuntimeLibraryFolder), &info) == 0 ||
      !info.dli_fname) {
    return {};
  }
  std::error_code ec;
  auto path = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) return {};
  return path.parent_path();
}

}  // namespace

std::filesystem::path ShaderStoragePath(const std::filesystem::path& cache_root,
                                        uint32_t title_id) {
  // Eight digits and the terminator: title 0x1A2B gives "00001A2B".
  char hex[9];
  std::snprintf(hex, sizeof(hex), "%08X", title_id);
  return cache_root / "shaders" / hex;
}

void SetPluginLoadFailureForTesting(bool fail) { g_fail_load = fail; }
void SetPluginFallbackToNull(bool enabled) { g_fallback_to_null = enabled; }

std::string last_plugin_error() {
  LoaderState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.last_error;
}

std::string last_plugin_source() {
  LoaderState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.last_source;
}

std::filesystem::path PluginFileName(std::string_view name) {
  return "libkilngpu_" + std::string(name) + ".so";
}

std::vector<std::filesystem::path> PluginSearchFolders() {
  std::vector<std::filesystem::path> folders;
  for (auto folder : {ExecutableFolder(), RuntimeLibraryFolder()}) {
    if (folder.empty()) continue;
    bool seen = false;
    // Both folders are the same when runtime and executable sit together; a second entry would try
    // and report the same file twice.
    for (const auto& f : folders) seen = seen || f == folder;
    if (!seen) folders.push_back(folder);
  }
  return folders;
}

std::unique_ptr<GraphicsSystem> CreateGraphicsSystem(std::string_view name) {
  if (g_fail_load) {
    SetResult("plugin loading disabled for testing", {});
    return nullptr;
  }
  // Matched before the search, so the built-in needs no file.
  if (name == kNullPluginName) {
    SetResult({}, "built-in");
    return std::make_unique<null::NullGraphicsSystem>();
  }
  if (!ValidName(name)) {
    SetResult("invalid GPU plugin name '" + std::string(name) + "'", {});
    return nullptr;
  }
  // Why each file found was no plug-in, in words, for the one log line.
  std::string errors;
  const auto refuse = [&errors](std::string why) {
    if (!errors.empty()) errors += "; ";
    errors += std::move(why);
  };
  for (const auto& folder : PluginSearchFolders()) {
    auto path = folder / PluginFileName(name);
    std::error_code ec;
    // A missing file adds no reason, which is how the end of the function knows that none was
    // found.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Plug-ins stay loaded for the life of the process: objects they made
    // may outlive any owner we could track.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW binds functions at once, so an unresolved one fails here and not at its first call.
    if (!handle) {
      // The loader's text names the file first; what follows it says why.
      const char* e = dlerror();
      std::string why = e ? e : "it cannot be loaded";
      const std::string prefix = path.string() + ": ";
      if (why.starts_with(prefix)) why.erase(0, prefix.size());
      refuse(path.string() + " is not a plug-in (" + why + ")");
      continue;
    }
    auto entry = reinterpret_cast<PluginEntry>(dlsym(handle, kPluginEntry));
    if (!entry) {
      refuse(path.string() + " is not a plug-in (it has no " + kPluginEntry + ")");
      continue;
    }
    GraphicsSystem* system = entry(kPluginAbiVersion);
    if (system) {
      SetResult({}, path.string());
      // Ownership passes to the caller, who frees the object through its virtual destructor.
      return std::unique_ptr<GraphicsSystem>(system);
    }
    // Ends the search at this file; with the switch off the next folder is still tried.
    if (g_fallback_to_null) {
      std::string notice = "GPU plugin '" + std::string(name) +
                           "' has no display or OpenGL context here; falling back to 'null'";
      static const LogCategoryId category = RegisterLogCategory("gpu");
      if (auto* log = GetLoggerRaw(category)) log->warn("{}", notice);
      // The load succeeds yet leaves text in last_plugin_error, so callers must judge failure by
      // the null pointer. The move gives notice away, so logging comes first.
      SetResult(std::move(notice), "built-in");
      return std::make_unique<null::NullGraphicsSystem>();
    }
    refuse(path.string() + " cannot run here");
  }
  if (errors.empty()) {
    errors = "no such file: " + PluginFileName(name).string() + " is not next to the executable or the runtime";
  }
  SetResult(std::move(errors), {});
  return nullptr;
}

}  // namespace kiln::gpu
