#include "kiln/audio/sdl/sdl_audio_system.h"

#include <SDL.h>

#include <cstring>

namespace kiln::audio::sdl {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kFrames = 1024;

void SilenceCallback(void*, Uint8* stream, int length) {
  if (stream && length > 0) std::memset(stream, 0, static_cast<size_t>(length));
}

}  // namespace

std::unique_ptr<AudioSystem> SDLAudioSystem::Create(FunctionDispatcher* dispatcher) {
  std::unique_ptr<SDLAudioSystem> system(new SDLAudioSystem(dispatcher));
  if (!system->Open()) return nullptr;
  return system;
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
  wanted.samples = kFrames;
  wanted.callback = &SilenceCallback;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  sample_rate_ = static_cast<uint32_t>(obtained.freq);
  channels_ = obtained.channels;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SDLAudioSystem::~SDLAudioSystem() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kiln::audio::sdl
