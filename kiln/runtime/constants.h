#pragma once
#include <cstdint>

namespace kiln::runtime {

inline constexpr const char kGamePrefix[] = "game:\\";
inline constexpr const char kDiscPrefix[] = "d:\\";
inline constexpr const char kMainThreadName[] = "Main XThread";
// What LoadXexImage answers for a file that is no module for this image.
inline constexpr uint32_t kStatusInvalidImageFormat = 0xC000007B;

}  // namespace kiln::runtime
