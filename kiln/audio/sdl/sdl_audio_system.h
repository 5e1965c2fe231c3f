#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kiln/audio/audio_system.h"

namespace kiln {
class FunctionDispatcher;
}

namespace kiln::audio::sdl {

// SDL2 audio output playing silence until an engine feeds it. Without an
// audio device it opens SDL's dummy driver.
class SDLAudioSystem final : public AudioSystem {
 public:
  static std::unique_ptr<AudioSystem> Create(FunctionDispatcher* dispatcher);
  ~SDLAudioSystem() override;

  bool is_open() const override { return device_ != 0; }
  uint32_t sample_rate() const override { return sample_rate_; }
  uint32_t channel_count() const override { return channels_; }
  const std::string& driver_name() const { return driver_; }
  FunctionDispatcher* dispatcher() const { return dispatcher_; }

 private:
  explicit SDLAudioSystem(FunctionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
  bool Open();

  FunctionDispatcher* dispatcher_;
  uint32_t device_ = 0;
  bool subsystem_started_ = false;
  uint32_t sample_rate_ = 0;
  uint32_t channels_ = 0;
  std::string driver_;
};

}  // namespace kiln::audio::sdl
