#pragma once

#include <cstdint>

namespace kiln::audio {

// Audio output of the runtime; the audio engine stand-in renders into it.
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual bool is_open() const = 0;
  virtual uint32_t sample_rate() const = 0;
  virtual uint32_t channel_count() const = 0;
};

}  // namespace kiln::audio
