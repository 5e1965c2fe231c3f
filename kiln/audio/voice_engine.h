// The audio engine and the voice library as the title's voice chat reaches
// them: a null audio engine with output voices, and a voice engine that
// keeps its local and remote talkers, hands out the local voice a test
// injects for a registered local talker and records what it would play for
// each registered remote talker. Nothing is sounded.
//
// Every failure the title handles can be provoked: see VoiceFaults.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace kiln::audio {

class OutputVoice {
 public:
  void destroy();
};

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  // Negative when it fails.
  int32_t create_output_voice(OutputVoice** voice);
  void release();
};

// Negative when it fails.
int32_t AudioEngineCreate(AudioEngine** engine, uint32_t flags, uint32_t processor_mask);

// The 52-byte initialisation block: 7, 1, the mode list and its count, the
// same list again and its count, six zero words, the audio engine.
struct VoiceEngineInit {
  uint32_t first = 7;
  uint32_t second = 1;
  const uint32_t* modes = nullptr;
  uint32_t mode_count = 0;
  const uint32_t* modes_again = nullptr;
  uint32_t mode_count_again = 0;
  uint32_t zero[6] = {};
  AudioEngine* audio_engine = nullptr;
};

class VoiceEngine {
 public:
  void release();
  uint32_t start_local_processing(uint32_t user_index, const uint32_t* modes, uint32_t count);
  uint32_t start_remote_processing(uint64_t xuid, const uint32_t* modes, uint32_t count);
  uint32_t register_local_talker(uint32_t user_index);
  uint32_t unregister_local_talker(uint32_t user_index);
  uint32_t register_remote_talker(uint64_t xuid);
  uint32_t unregister_remote_talker(uint64_t xuid);
  // A registered local talker with injected voice waiting.
  bool local_talker_active(uint32_t user_index);
  // Up to *size bytes of the injected voice; *size the bytes given.
  uint32_t fetch_local_data(uint32_t user_index, uint8_t* buffer, uint32_t* size, uint32_t* packets);
  // *size in: bytes offered, out: bytes taken (at most the consume limit; 0
  // for a talker that is not registered).
  uint32_t submit_remote_data(uint64_t xuid, const uint8_t* data, uint32_t* size);

  // ---- Test interface.
  void inject_local(uint32_t user_index, const std::vector<uint8_t>& voice);
  std::vector<uint8_t> played(uint64_t xuid) const;
  bool remote_registered(uint64_t xuid) const;
  bool local_registered(uint32_t user_index) const;
  std::vector<uint32_t> local_modes_started() const;
  // The most a submit takes (0: everything).
  uint32_t consume_limit = 0;

 private:
  mutable std::mutex lock_;
  std::map<uint32_t, std::vector<uint8_t>> local_;
  std::map<uint32_t, bool> local_talkers_;
  std::map<uint64_t, std::vector<uint8_t>> remote_;
  std::vector<uint32_t> local_modes_;
};

// Fills the worker handle and the engine; non-zero when it fails.
uint32_t VoiceEngineCreate(const VoiceEngineInit* init, uint32_t* worker, VoiceEngine** engine);

struct VoiceFaults {
  bool audio_engine = false;
  bool output_voice = false;
  bool voice_engine = false;
  bool register_local = false;
  bool register_remote = false;
  bool fetch = false;
};
void VoiceFaultsSet(VoiceFaults faults);
// The engines made and not yet released, oldest first.
std::vector<VoiceEngine*> VoiceEnginesLive();
uint32_t AudioObjectsLive();

}  // namespace kiln::audio
