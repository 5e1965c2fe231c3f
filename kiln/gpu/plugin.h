#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kiln/gpu/graphics_system.h"

namespace kiln::gpu {

// Loadable plug-ins are shared libraries named "libkilngpu_<name>.so" that
// export kKilnGpuPluginEntry with this signature. The entry returns null when
// the plug-in cannot work here (no display, no OpenGL).
using PluginEntry = GraphicsSystem* (*)(uint32_t abi_version);
inline constexpr uint32_t kPluginAbiVersion = 2;
inline constexpr const char* kPluginEntry = "kiln_gpu_create_graphics_system";
inline constexpr const char* kNullPluginName = "null";

// The built-in "null" plug-in, or a loadable one found next to the
// executable (or next to the runtime library). None on failure; the reason is
// in last_plugin_error().
std::unique_ptr<GraphicsSystem> CreateGraphicsSystem(std::string_view name);

// A loadable plug-in that loads but cannot present here (the "gl" plug-in
// without a display) falls back to "null" when this is on (the default).
void SetPluginFallbackToNull(bool enabled);
std::string last_plugin_error();
// Where the last successful load came from ("built-in" for null).
std::string last_plugin_source();

std::filesystem::path PluginFileName(std::string_view name);
std::vector<std::filesystem::path> PluginSearchFolders();

// Test knob: every load fails.
void SetPluginLoadFailureForTesting(bool fail);

}  // namespace kiln::gpu
