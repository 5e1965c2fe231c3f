#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::host {

inline constexpr const char kAppName[] = "vantor";
inline constexpr const char kConfigExtension[] = ".toml";
inline constexpr const char kCacheFolder[] = "cache";
inline constexpr const char kLogsFolder[] = "logs";
inline constexpr const char kEntryModulePath[] = "game:\\default.xex";
inline constexpr const char kGamePrefix[] = "game:\\";
inline constexpr const char kDiscPrefix[] = "d:\\";
inline constexpr const char kGpuPluginApi[] = "any";
inline constexpr const char kBuildStamp[] = "[kilnworks-0.1.0-r1-Release]";

inline constexpr uint32_t kWindowWidth = 1280;
inline constexpr uint32_t kWindowHeight = 720;
inline constexpr std::size_t kOverlayZOrder = 64;
inline constexpr std::size_t kLogCaptureLines = 2048;

inline constexpr int kExitFailure = 1;
inline constexpr int kExitWindowClosed = 0;

// Key bindings of the overlays.
inline constexpr const char kBindDebugOverlay[] = "bind_debug_overlay";
inline constexpr const char kBindConsole[] = "bind_console";
inline constexpr const char kBindSettings[] = "bind_settings";
inline constexpr const char kBindAchievements[] = "bind_achievements";

}  // namespace vantor::host
