// Read-only values of the platform and online services.
#pragma once

#include <cstdint>

namespace vantor {

// Message texts of the fallback user names: the first for user 0 and any
// other index, the next three for users 1 to 3.
inline constexpr uint32_t kUserNameMessageFirst = 410;

// The platform text every request names.
inline constexpr const char kPlatformText[] = "desktop";

}  // namespace vantor
