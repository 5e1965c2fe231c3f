#pragma once

namespace kiln::runtime {

inline constexpr const char kGamePrefix[] = "game:\\";
inline constexpr const char kDiscPrefix[] = "d:\\";
inline constexpr const char kMainThreadName[] = "Main XThread";

}  // namespace kiln::runtime
