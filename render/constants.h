// Read-only values of the render device layer.
#pragma once

#include <cstdint>

namespace vantor {

// Seconds a finished timed job stays at the head of its list.
inline constexpr float kTimedJobLinger = 1.0f;
// Slot id value of a service class that has not taken a slot.
inline constexpr uint32_t kNoServiceSlot = 0xFFFFFFFF;

}  // namespace vantor
