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

namespace vantor::online_constants {

// The damaged-disc screen's thread: priority unchanged, hardware thread 5.
inline constexpr uint32_t kDamagedDiscThreadCode = 5;
// The system screen is shown for user slot 0.
inline constexpr uint32_t kDamagedDiscUser = 0;
// Every colour target.
inline constexpr uint32_t kDamagedDiscClearFlags = 15;

}  // namespace vantor::online_constants
