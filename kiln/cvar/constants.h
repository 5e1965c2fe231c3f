#pragma once

#include <cstddef>

namespace kiln::cvar {

// Environment variables carry a flag as this prefix plus its upper-case name.
inline constexpr const char kEnvironmentPrefix[] = "KILN_";
// Table of per-category log levels inside the configuration file.
inline constexpr const char kLogLevelsTable[] = "log_levels";
// A configuration file larger than this is refused rather than parsed.
inline constexpr std::size_t kMaxConfigBytes = 1u << 20;

inline constexpr const char kDefaultLogLevel[] = "info";
inline constexpr int kDefaultKilncrtHeapSizeMb = 64;

}  // namespace kiln::cvar
