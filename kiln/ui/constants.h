#pragma once

#include <cstdint>

namespace kiln::ui {

// The loop paints every 1/60 s, by deadline, whether events arrive or not.
inline constexpr uint64_t kPaintPeriodNanoseconds = 1'000'000'000ull / 60;

inline constexpr const char* kDebugOverlayWindowName = "Debug";
inline constexpr const char* kConsoleWindowName = "Console";
inline constexpr const char* kSettingsWindowName = "Settings";
inline constexpr const char* kAchievementsWindowName = "Achievements";
inline constexpr const char* kAchievementToastWindowName = "##achievement_toast";
inline constexpr const char* kNoAchievementsText = "No achievements to show.";

// Toasts stay on screen this long.
inline constexpr double kAchievementToastSeconds = 5.0;
inline constexpr int kMaxQueuedToasts = 16;

// Screenshots of chosen frames: the folder when none is given and the file
// name of frame n.
inline constexpr const char* kFrameShotDefaultFolder = "screenshots";
inline constexpr const char* kFrameShotNameFormat = "frame_%06llu.png";

}  // namespace kiln::ui
