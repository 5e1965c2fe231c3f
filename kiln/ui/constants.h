#pragma once

#include <cstdint>

namespace kiln::ui {

// The loop redraws at about 60 frames per second when no events arrive.
inline constexpr uint32_t kPaintIntervalMs = 16;

inline constexpr const char* kDebugOverlayWindowName = "Debug";
inline constexpr const char* kConsoleWindowName = "Console";
inline constexpr const char* kSettingsWindowName = "Settings";
inline constexpr const char* kAchievementsWindowName = "Achievements";
inline constexpr const char* kAchievementToastWindowName = "##achievement_toast";
inline constexpr const char* kNoAchievementsText = "No achievements to show.";

// Toasts stay on screen this long.
inline constexpr double kAchievementToastSeconds = 5.0;
inline constexpr int kMaxQueuedToasts = 16;

}  // namespace kiln::ui
