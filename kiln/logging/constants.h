#pragma once

namespace kiln::logging {

// Name of the logger GetLogger returns.
inline constexpr const char kDefaultLoggerName[] = "kiln";
inline constexpr const char kLogFileExtension[] = ".log";
// Largest category id handed out; further names get the default logger's id.
inline constexpr unsigned kMaxCategories = 256;

}  // namespace kiln::logging
