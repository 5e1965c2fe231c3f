#include "kiln/audio/audio_system.h"

#include <algorithm>
#include <atomic>

namespace kiln::audio {
namespace {

std::atomic<AudioSystem*> g_console_output{nullptr};

}  // namespace

CaptureBuffer::CaptureBuffer(uint32_t channels, uint32_t capacity_frames)
    : channels_(channels ? channels : 1), capacity_(capacity_frames ? capacity_frames : 1) {
  // Reserved whole, filled as frames come: an output that plays a few blocks
  // (every null sink of a test) touches none of the rest, and the device
  // callback never allocates.
  ring_.reserve(size_t(channels_) * capacity_);
}

void CaptureBuffer::append(const float* frames, uint32_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t held = size_t(std::min<uint64_t>(total_ + count, capacity_)) * channels_;
  if (ring_.size() < held) ring_.resize(held);
  // Frames a longer block would overwrite in the ring are never stored; the
  // rest go in as at most two runs, wrapping once.
  const uint32_t skipped = count > capacity_ ? count - capacity_ : 0;
  uint32_t at = uint32_t((total_ + skipped) % capacity_);
  const float* from = frames + size_t(skipped) * channels_;
  for (uint32_t left = count - skipped; left;) {
    const uint32_t run = std::min(left, capacity_ - at);
    std::copy_n(from, size_t(run) * channels_, ring_.begin() + long(size_t(at) * channels_));
    from += size_t(run) * channels_;
    left -= run;
    at = 0;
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
