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
// The system's achievements view over the title.
inline constexpr const char* kAchievementsViewWindowName = "##achievements_view";
inline constexpr const char* kAchievementsViewTitle = "Achievements";
inline constexpr const char* kAchievementsViewCountFormat = "%u of %u earned";
inline constexpr const char* kAchievementsViewEarned = "Earned";
inline constexpr const char* kAchievementsViewNotEarned = "Not earned";
inline constexpr const char* kAchievementsViewClose = "(B) Close";
inline constexpr float kAchievementsViewWidthShare = 0.6f;
inline constexpr float kAchievementsViewHeightShare = 0.75f;

// Toasts stay on screen this long.
inline constexpr double kAchievementToastSeconds = 5.0;
inline constexpr int kMaxQueuedToasts = 16;

// Screenshots of chosen frames: the folder when none is given and the file
// name of frame n.
inline constexpr const char* kFrameShotDefaultFolder = "screenshots";
inline constexpr const char* kFrameShotNameFormat = "frame_%06llu.png";

}  // namespace kiln::ui
