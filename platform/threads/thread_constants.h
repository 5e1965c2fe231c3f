// Read-only values of the platform layer's threads, queues and clocks.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr const char kWorkQueueThreadName[] = "Work Queue";
inline constexpr uint32_t kWorkQueueStackSize = 0x20000;
inline constexpr uint32_t kWorkQueueCodeWord = 0x00050002;
// Items that may be posted before the worker has taken one.
inline constexpr int32_t kWorkQueueSlots = 1000;
inline constexpr int32_t kWorkNodePoolSize = 1000;

inline constexpr const char kTaskWorkerThreadName[] = "Job Queue";
inline constexpr uint32_t kTaskWorkerStackSize = 0x8000;
inline constexpr uint32_t kTaskWorkerCodeWord = 5;
inline constexpr uint32_t kTaskWorkerIdleMs = 500;
// The nap between two looks at a parked task's state.
inline constexpr uint32_t kTaskWorkerParkedMs = 1;

inline constexpr uint32_t kNoTimeLimitMs = 0xFFFFFFFF;
inline constexpr int32_t kSemaphoreMaximum = 0x7FFFFFFF;

// Timer numerator over the counter frequency, and the scaled elapsed-time
// factors (milliseconds, microseconds, milliseconds for the sound worker).
inline constexpr double kClockTickNumerator = 1.0;
// Seconds to milliseconds for the program clock's millisecond reading.
inline constexpr double kClockMillisecondsFactor = 1000.0;
inline constexpr double kTimerScaleFirst = 1000.0;
inline constexpr double kTimerScaleSecond = 1000000.0;
inline constexpr double kTimerScaleThird = 1000.0;

}  // namespace vantor
