// The session's voice object on the platform: the primary user's privileges
// decide whether voice is allowed and whether only for friends; the audio
// engine and the voice library play and capture; local and remote talkers
// are registered as players come and go; and the game's per-player mute
// flags and the system's mute list are kept in agreement.
#pragma once

#include <cstdint>

#include "kiln/audio/voice_engine.h"
#include "online/voice/voice_chat.h"

namespace vantor {

class PlatformVoiceChat : public VoiceChat {
 public:
  PlatformVoiceChat();
  // The voice engine goes before the audio objects.
  ~PlatformVoiceChat() override;

  void start() override;  // voice_chat_start
  void stop_local_talker() override;
  void submit_remote(SessionMember* player, const uint8_t* data, uint32_t size) override;
  void apply_mute(SessionMember* player) override;
  void add_talker(SessionMember* player) override;
  void remove_talker(SessionMember* player) override;
  void capture_local() override;

  SessionMember* local_talker = nullptr;
  kiln::audio::VoiceEngine* voice_engine = nullptr;
  uint32_t voice_worker = 0;
  kiln::audio::AudioEngine* audio_engine = nullptr;
  kiln::audio::OutputVoice* output_voice = nullptr;
  uint8_t local_voice_buffer[1024] = {};
};

// Null when the allocation fails.
PlatformVoiceChat* platform_voice_chat_create();
// The game's mute flags follow the system's mute list (also on the system's
// mute-list notification).
void voice_chat_sync_mute_list(VoiceChat* chat);

}  // namespace vantor
