#pragma once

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

}  // namespace kiln::logging
