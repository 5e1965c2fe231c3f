/*
 * Keeps voice as byte queues in memory: injected local voice moves from a per-user queue to the
 * caller on fetch, and submitted remote data piles up per talker until it is read back.
 * Process-wide state (faults, live engines, object count) sits behind one mutex, an engine's own
 * maps behind its lock_, and the two are taken in turn, not nested. Objects come from the create
 * calls and free themselves in release or destroy.
 */
#include "kiln/audio/voice_engine.h"

#include <algorithm>
#include <cstring>

namespace kiln::audio {

namespace {

// The bits of kVoiceFailed read as a signed number: 2147500037 less 2^32 is -2147467259, so a test
// for a negative result catches it.
constexpr int32_t kFailed = -2147467259;  // 0x80004005
constexpr uint32_t kVoiceFailed = 0x80004005u;

struct VoiceState {
  std::mutex lock;
  VoiceFaults faults;
  std::vector<VoiceEngine*> engines;
  uint32_t audio_objects = 0;
  uint32_t next_worker = 0x7A000001;
};

// Allocated once and never deleted, so the mutex and the lists still exist for an object released
// while the process's statics are being destroyed.
VoiceState& state() {
  static auto* s = new VoiceState;
  return *s;
}

// Whether a test set the fault of this call.
bool faulted(bool VoiceFaults::*fault) {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().faults.*fault;
}

}  // namespace

void OutputVoice::destroy() {
  {
    std::lock_guard<std::mutex> guard(state().lock);
    --state().audio_objects;
  }
  delete this;
}

int32_t AudioEngine::create_output_voice(OutputVoice** voice) {
  std::lock_guard<std::mutex> guard(state().lock);
  // Refused before anything is allocated or counted, so *voice keeps its old value on failure.
  if (!voice || state().faults.output_voice) return kFailed;
  *voice = new OutputVoice;
  ++state().audio_objects;
  return 0;
}

void AudioEngine::release() {
  {
    std::lock_guard<std::mutex> guard(state().lock);
    --state().audio_objects;
  }
  delete this;
}

int32_t AudioEngineCreate(AudioEngine** engine, uint32_t, uint32_t) {
  std::lock_guard<std::mutex> guard(state().lock);
  if (!engine || state().faults.audio_engine) return kFailed;
  *engine = new AudioEngine;
  ++state().audio_objects;
  return 0;
}

uint32_t VoiceEngineCreate(const VoiceEngineInit* init, uint32_t* worker, VoiceEngine** engine) {
  std::lock_guard<std::mutex> guard(state().lock);
  if (!init || !engine || !init->audio_engine || state().faults.voice_engine) return kVoiceFailed;
  *engine = new VoiceEngine;
  // The handle is a running number: the first caller to ask gets 0x7A000001, the next 0x7A000002.
  // A null worker uses none up.
  if (worker) *worker = state().next_worker++;
  state().engines.push_back(*engine);
  return 0;
}

// The engine leaves the live list before it is freed, so VoiceEnginesLive cannot return a pointer
// that is already deleted.
void VoiceEngine::release() {
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto& e = state().engines;
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
  }
  delete this;
}

uint32_t VoiceEngine::start_local_processing(uint32_t user_index, const uint32_t* modes, uint32_t count) {
  std::lock_guard<std::mutex> guard(lock_);
  for (uint32_t i = 0; modes && i < count; ++i) local_modes_.push_back(modes[i]);
  return 0;
}

uint32_t VoiceEngine::start_remote_processing(uint64_t, const uint32_t*, uint32_t) { return 0; }

uint32_t VoiceEngine::register_local_talker(uint32_t user_index) {
  // Tested before lock_ is taken, because faulted locks the process-wide state.
  if (faulted(&VoiceFaults::register_local)) return kVoiceFailed;
  std::lock_guard<std::mutex> guard(lock_);
  local_talkers_[user_index] = true;
  return 0;
}

uint32_t VoiceEngine::unregister_local_talker(uint32_t user_index) {
  std::lock_guard<std::mutex> guard(lock_);
  // Voice still waiting in local_ stays, and can be fetched once the user registers again.
  local_talkers_.erase(user_index);
  return 0;
}

uint32_t VoiceEngine::register_remote_talker(uint64_t xuid) {
  if (faulted(&VoiceFaults::register_remote)) return kVoiceFailed;
  std::lock_guard<std::mutex> guard(lock_);
  // emplace leaves an existing entry alone, so registering a talker twice keeps what it has
  // recorded.
  remote_.emplace(xuid, std::vector<uint8_t>{});
  return 0;
}

uint32_t VoiceEngine::unregister_remote_talker(uint64_t xuid) {
  std::lock_guard<std::mutex> guard(lock_);
  remote_.erase(xuid);
  return 0;
}

bool VoiceEngine::local_talker_active(uint32_t user_index) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = local_.find(user_index);
  return local_talkers_.count(user_index) && it != local_.end() && !it->second.empty();
}

uint32_t VoiceEngine::fetch_local_data(uint32_t user_index, uint8_t* buffer, uint32_t* size, uint32_t* packets) {
  if (faulted(&VoiceFaults::fetch)) return kVoiceFailed;
  std::lock_guard<std::mutex> guard(lock_);
  if (!buffer || !size || !local_talkers_.count(user_index)) return kVoiceFailed;
  std::vector<uint8_t>& waiting = local_[user_index];
  // With 10 bytes waiting and room for 4, the first 4 are copied, 6 stay for the next call and one
  // packet is reported. With nothing waiting the call still succeeds, with a size and packet count
  // of 0.
  const uint32_t n = std::min<uint32_t>(*size, uint32_t(waiting.size()));
  std::memcpy(buffer, waiting.data(), n);
  waiting.erase(waiting.begin(), waiting.begin() + n);
  *size = n;
  if (packets) *packets = n > 0 ? 1 : 0;
  return 0;
}

uint32_t VoiceEngine::submit_remote_data(uint64_t xuid, const uint8_t* data, uint32_t* size) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!size) return kVoiceFailed;
  auto it = remote_.find(xuid);
  // An unknown talker is no error: the call succeeds and the zero size says that nothing was
  // taken.
  if (it == remote_.end() || !data) {
    *size = 0;
    return 0;
  }
  // A limit of 3 against 8 offered bytes takes 3; the caller has to offer the other 5 again.
  const uint32_t taken = consume_limit != 0 ? std::min(consume_limit, *size) : *size;
  it->second.insert(it->second.end(), data, data + taken);
  *size = taken;
  return 0;
}

void VoiceEngine::inject_local(uint32_t user_index, const std::vector<uint8_t>& voice) {
  std::lock_guard<std::mutex> guard(lock_);
  // Creates the queue for a user who is not registered too; the voice waits there until
  // registration lets it be fetched.
  auto& waiting = local_[user_index];
  waiting.insert(waiting.end(), voice.begin(), voice.end());
}

std::vector<uint8_t> VoiceEngine::played(uint64_t xuid) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = remote_.find(xuid);
  return it == remote_.end() ? std::vector<uint8_t>{} : it->second;
}

bool VoiceEngine::remote_registered(uint64_t xuid) const {
  std::lock_guard<std::mutex> guard(lock_);
  return remote_.count(xuid) != 0;
}

bool VoiceEngine::local_registered(uint32_t user_index) const {
  std::lock_guard<std::mutex> guard(lock_);
  return local_talkers_.count(user_index) != 0;
}

std::vector<uint32_t> VoiceEngine::local_modes_started() const {
  std::lock_guard<std::mutex> guard(lock_);
  return local_modes_;
}

void VoiceFaultsSet(VoiceFaults faults) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().faults = faults;
}

std::vector<VoiceEngine*> VoiceEnginesLive() {
  std::lock_guard<std::mutex> guard(state().lock);
  // A copy of the pointers, without ownership: one goes stale as soon as its engine is released.
  return state().engines;
}

uint32_t AudioObjectsLive() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().audio_objects;
}

}  // namespace kiln::audio
