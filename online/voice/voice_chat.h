// The voice chat of a network session: who sends (the local player), who is
// muted (a mask by player slot), whether voice is limited to friends, and
// the two paths of voice data. In direct mode local voice collects as chunks
// and leaves in pieces of at most 420 bytes; in queued mode (what the title
// runs) each capture is a packet, sent in batches every 15th step that finds
// packets waiting, and received packets wait for the step that plays them.
// The session layer drives it through its voice object's operations.
#pragma once

#include <cstdint>
#include <vector>

#include "core/session/session_services.h"
#include "net/core/net_basics.h"
#include "platform/threads/sync.h"
#include "platform/threads/thread.h"

namespace vantor {

class GameSession;
class SessionMember;
class VoiceChat;

struct VoicePacket {
  SessionMember* player = nullptr;
  uint8_t* data = nullptr;  // owned
  uint32_t size = 0;
};
VoicePacket* voice_packet_create(SessionMember* player, const uint8_t* data, uint32_t size);
void voice_packet_destroy(VoicePacket* packet);

struct VoiceChunk {
  uint8_t* data = nullptr;  // owned
  uint32_t size = 0;
  uint32_t read_pos = 0;
};

struct VoiceChunkQueue {
  uint32_t total = 0;  // the full sizes of the chunks held
  std::vector<VoiceChunk*> chunks;
};
void voice_chunk_queue_init(VoiceChunkQueue* queue);
void voice_chunk_queue_destroy(VoiceChunkQueue* queue);
void voice_chunk_queue_append(VoiceChunkQueue* queue, const uint8_t* data, uint32_t size);
uint32_t voice_chunk_queue_total(const VoiceChunkQueue* queue);
// *size in: the room of out; out: the bytes written.
void voice_chunk_queue_drain(VoiceChunkQueue* queue, uint8_t* out, uint32_t* size);

// The worker a voice chat owns: it would drain the received packets, but
// nothing starts it.
class VoiceChatWorker : public GameThread {
 public:
  explicit VoiceChatWorker(VoiceChat* owner);
  int32_t run() override;  // voice_chat_run
  VoiceChat* owner;
};

class VoiceChat : public PlatformSessionB {
 public:
  VoiceChat();
  ~VoiceChat() override;

  // The session layer's voice-object operations.
  void set_up() override { start(); }
  void set_session(GameSession* s) override { session = s; }
  // Before the session deletes its voice object: the local talker goes.
  void shut_down() override { stop_local_talker(); }
  void step() override;
  void register_member(SessionMember* member) override;
  void local_mute(SessionMember* member) override;
  void playback(SessionMember* member, const uint8_t* data, uint32_t count) override;
  // Voice of a member is speech while voice is not limited to friends.
  uint32_t voice_data(const uint8_t* data, uint32_t count) override { return friends_only_get(); }
  uint32_t exclusion_mask() override { return mute_mask; }
  void member_left(SessionMember* member) override;

  // The voice chat's own operations, which the platform binding fills.
  virtual void start() = 0;
  virtual void stop_local_talker() = 0;  // voice_chat_stop_local_talker
  virtual void submit_remote(SessionMember* player, const uint8_t* data, uint32_t size) = 0;  // voice_chat_submit_remote
  virtual uint8_t friends_only_get() { return friends_only; }
  virtual void apply_mute(SessionMember* player) = 0;     // voice_chat_apply_mute
  virtual void add_talker(SessionMember* player) = 0;     // voice_chat_add_talker
  virtual void remove_talker(SessionMember* player) = 0;  // voice_chat_remove_talker
  virtual void capture_local() = 0;                       // voice_chat_capture_local
  // The session layer's voice send of a player (what the sends go through).
  virtual void send_voice(SessionMember* player, const uint8_t* data, uint32_t size);

  VoiceChatWorker worker;
  GameSession* session = nullptr;
  std::vector<SessionMember*> pending_friend_checks;
  VoiceChunkQueue outgoing_chunks;
  NetTimeStamp send_clock = 0;
  SessionMember* local_player = nullptr;
  float flush_interval;
  uint8_t queued = 0;
  Mutex lock;
  std::vector<VoicePacket*> incoming;
  std::vector<VoicePacket*> outgoing;
  int32_t step_count = 0;
  uint8_t friends_only = 0;
  uint32_t mute_mask = 0;
};

void voice_chat_set_queued(VoiceChat* chat);
void voice_chat_set_friends_only(VoiceChat* chat, uint8_t flag);
uint8_t voice_chat_friends_only(VoiceChat* chat);
void voice_chat_player_added(VoiceChat* chat, SessionMember* player);
void voice_chat_player_removed(VoiceChat* chat, SessionMember* player);
void voice_chat_mute_changed(VoiceChat* chat, SessionMember* player);
uint32_t voice_chat_mute_mask(const VoiceChat* chat);
void voice_chat_queue_local(VoiceChat* chat, const uint8_t* data, uint32_t size);
void voice_chat_receive(VoiceChat* chat, SessionMember* player, const uint8_t* data, uint32_t size);
void voice_chat_step(VoiceChat* chat);
void voice_chat_flush_packets(VoiceChat* chat, std::vector<VoicePacket*>* list);

// What the voice chat reads of a player: the local flag, the muted byte,
// the slot that is its bit in the mute mask, and its XUID (at most the first
// 8 identity bytes, big-endian).
bool voice_player_is_local(const SessionMember* player);
uint8_t voice_player_muted(const SessionMember* player);
uint32_t voice_player_value(const SessionMember* player);
uint64_t voice_player_xuid(const SessionMember* player);

}  // namespace vantor
