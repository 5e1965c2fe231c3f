#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kiln::audio {

// What an output pulls its frames from: interleaved float samples, `frames`
// frames of `channels` channels each. Called on the output's own thread.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void render(float* out, uint32_t frames, uint32_t channels) = 0;
};

// The most recent frames an output played, for tests and diagnostics.
class CaptureBuffer {
 public:
  CaptureBuffer(uint32_t channels, uint32_t capacity_frames);

  void append(const float* frames, uint32_t count);
  // Up to `count` of the latest frames, oldest first, interleaved.
  std::vector<float> latest(uint32_t count) const;
  // Every frame appended since the output opened.
  uint64_t total_frames() const;
  uint32_t channels() const { return channels_; }
  void clear();

 private:
  mutable std::mutex mutex_;
  uint32_t channels_;
  uint32_t capacity_;
  std::vector<float> ring_;
  uint64_t total_ = 0;
};

// Audio output of the runtime; the audio engine and the audio middleware
// stand-ins render into it through their source.
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual bool is_open() const = 0;
  virtual uint32_t sample_rate() const = 0;
  virtual uint32_t channel_count() const = 0;
  // Null goes back to silence. Returns once the output no longer uses the
  // previous source.
  virtual void set_source(AudioSource* source) = 0;
  virtual CaptureBuffer& capture() = 0;
};

// The runtime's own output, the one the console's audio reaches; null when
// no runtime has built one.
void SetConsoleOutput(AudioSystem* output);
AudioSystem* ConsoleOutput();

}  // namespace kiln::audio
