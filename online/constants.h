// Read-only values of the platform services.
#pragma once

#include <cstdint>

namespace vantor::online_constants {

// The damaged-disc screen's thread: priority unchanged, hardware thread 5.
inline constexpr uint32_t kDamagedDiscThreadCode = 5;
// The system screen is shown for user slot 0.
inline constexpr uint32_t kDamagedDiscUser = 0;
// Every colour target.
inline constexpr uint32_t kDamagedDiscClearFlags = 15;

}  // namespace vantor::online_constants
