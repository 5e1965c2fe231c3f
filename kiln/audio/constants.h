#pragma once

#include <cstdint>

namespace kiln::audio {

// Output format asked of the device.
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kFramesPerCallback = 1024;

// Frames the capture buffer keeps: a little over two seconds at 48 kHz.
constexpr uint32_t kCaptureFrames = 1u << 17;

}  // namespace kiln::audio
