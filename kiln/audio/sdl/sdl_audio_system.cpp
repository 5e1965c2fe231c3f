#include "kiln/audio/sdl/sdl_audio_system.h"

#include <SDL.h>

#include <cstring>

#include "kiln/audio/constants.h"

namespace kiln::audio::sdl {

std::unique_ptr<AudioSystem> SDLAudioSystem::Create(FunctionDispatcher* dispatcher) {
  std::unique_ptr<SDLAudioSystem> system(new SDLAudioSystem(dispatcher));
  if (!system->Open()) return nullptr;
  return system;
}

void SDLAudioSystem::Callback(void* user, Uint8* stream, int length) {
  auto* self = static_cast<SDLAudioSystem*>(user);
  if (!stream || length <= 0) return;
  const uint32_t frame_bytes = uint32_t(sizeof(float)) * self->channels_;
  const uint32_t frames = frame_bytes ? uint32_t(length) / frame_bytes : 0;
  std::memset(stream, 0, size_t(length));
  if (!self->source_ || frames == 0) return;
  float* out = reinterpret_cast<float*>(stream);
  self->source_->render(out, frames, self->channels_);
  self->capture_->append(out, frames);
}

bool SDLAudioSystem::Open() {
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!started) {
    // No sound device or server: the dummy driver keeps the runtime going.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!started) return false;
  subsystem_started_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kFramesPerCallback;
  wanted.callback = &SDLAudioSystem::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to the device's format, so the callback
  // always sees 32-bit floats at the rate and channel count asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  sample_rate_ = static_cast<uint32_t>(obtained.freq);
  channels_ = obtained.channels;
  capture_ = std::make_unique<CaptureBuffer>(channels_, kCaptureFrames);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SDLAudioSystem::set_source(AudioSource* source) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  source_ = source;
  SDL_UnlockAudioDevice(device_);
}

SDLAudioSystem::~SDLAudioSystem() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps per-thread data for threads it did not create (the sound
  // worker opens and closes the output) until told to let it go.
  SDL_TLSCleanup();
}

}  // namespace kiln::audio::sdl
