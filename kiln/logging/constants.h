#pragma once

#include <spdlog/common.h>

namespace kiln::logging {

// Name of the logger GetLogger returns.
inline constexpr const char kDefaultLoggerName[] = "kiln";
// Category of spdlog's default logger: lines the game writes through
// spdlog::info and friends.
inline constexpr const char kGameLoggerName[] = "game";
// Category of the flag and configuration-file reports written once the log
// file opens.
inline constexpr const char kFlagsLoggerName[] = "cvar";
// Lines logged before the log file opens are kept (up to this many) and
// written to it when it does.
inline constexpr unsigned kMaxEarlyLines = 1024;
inline constexpr const char kLogFileExtension[] = ".log";
// Largest category id handed out; further names get the default logger's id.
inline constexpr unsigned kMaxCategories = 256;
// Lines of this level and above are flushed as they are written; the others
// at least once per interval.
inline constexpr spdlog::level::level_enum kFlushAtOnceLevel = spdlog::level::warn;
inline constexpr int kFlushIntervalSeconds = 1;

}  // namespace kiln::logging
