#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kiln/audio/audio_system.h"

namespace kiln {
class FunctionDispatcher;
}

namespace kiln::audio::sdl {

// SDL2 audio output playing silence until a source feeds it. Without an
// audio device it opens SDL's dummy driver. The device callback pulls the
// source's frames on SDL's audio thread.
class SDLAudioSystem final : public AudioSystem {
 public:
  static std::unique_ptr<AudioSystem> Create(FunctionDispatcher* dispatcher);
  ~SDLAudioSystem() override;

  bool is_open() const override { return device_ != 0; }
  uint32_t sample_rate() const override { return sample_rate_; }
  uint32_t channel_count() const override { return channels_; }
  void set_source(AudioSource* source) override;
  CaptureBuffer& capture() override { return *capture_; }
  const std::string& driver_name() const { return driver_; }
  FunctionDispatcher* dispatcher() const { return dispatcher_; }

 private:
  explicit SDLAudioSystem(FunctionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
  bool Open();
  static void Callback(void* self, unsigned char* stream, int length);

  FunctionDispatcher* dispatcher_;
  uint32_t device_ = 0;
  bool subsystem_started_ = false;
  uint32_t sample_rate_ = 0;
  uint32_t channels_ = 0;
  std::string driver_;
  AudioSource* source_ = nullptr;  // under the device lock
  std::unique_ptr<CaptureBuffer> capture_;
};

}  // namespace kiln::audio::sdl
