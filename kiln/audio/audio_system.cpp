#include "kiln/audio/audio_system.h"

#include <algorithm>
#include <atomic>

namespace kiln::audio {
namespace {

std::atomic<AudioSystem*> g_console_output{nullptr};

}  // namespace

CaptureBuffer::CaptureBuffer(uint32_t channels, uint32_t capacity_frames)
    : channels_(channels ? channels : 1),
      capacity_(capacity_frames ? capacity_frames : 1),
      ring_(size_t(channels_) * capacity_, 0.0f) {}

void CaptureBuffer::append(const float* frames, uint32_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (uint32_t f = 0; f < count; ++f) {
    const size_t slot = size_t((total_ + f) % capacity_) * channels_;
    std::copy_n(frames + size_t(f) * channels_, channels_, ring_.begin() + long(slot));
  }
  total_ += count;
}

std::vector<float> CaptureBuffer::latest(uint32_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint64_t held = std::min<uint64_t>(total_, capacity_);
  const uint64_t n = std::min<uint64_t>(count, held);
  std::vector<float> out;
  out.reserve(size_t(n) * channels_);
  for (uint64_t i = total_ - n; i < total_; ++i) {
    const size_t slot = size_t(i % capacity_) * channels_;
    out.insert(out.end(), ring_.begin() + long(slot), ring_.begin() + long(slot + channels_));
  }
  return out;
}

uint64_t CaptureBuffer::total_frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return total_;
}

void CaptureBuffer::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::fill(ring_.begin(), ring_.end(), 0.0f);
  total_ = 0;
}

void SetConsoleOutput(AudioSystem* output) { g_console_output.store(output); }
AudioSystem* ConsoleOutput() { return g_console_output.load(); }

}  // namespace kiln::audio
