#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "kiln/audio/audio_system.h"

namespace kiln::audio {

// An output without a device or a thread: frames are mixed only when the
// owner pumps them, so tests see exactly the frames they ask for.
class NullAudioSink final : public AudioSystem {
 public:
  NullAudioSink(uint32_t sample_rate, uint32_t channels);

  bool is_open() const override { return true; }
  uint32_t sample_rate() const override { return sample_rate_; }
  uint32_t channel_count() const override { return channels_; }
  void set_source(AudioSource* source) override;
  CaptureBuffer& capture() override { return capture_; }

  // Renders `frames` frames from the source (silence without one) into the
  // capture buffer.
  void pump(uint32_t frames);

 private:
  uint32_t sample_rate_;
  uint32_t channels_;
  std::mutex mutex_;
  AudioSource* source_ = nullptr;
  std::vector<float> scratch_;
  CaptureBuffer capture_;
};

}  // namespace kiln::audio
