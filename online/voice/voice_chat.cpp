/*
 * Moves voice between the session layer and the platform's talker operations. On each step
 * capture_local feeds voice_chat_queue_local, and collected data leaves through send_voice.
 * Received data enters through voice_chat_receive and reaches submit_remote at once in direct
 * mode, or on a later step in queued mode. The lock guards the incoming and outgoing packet lists;
 * the chunk queue, send clock and mute mask are used without it. Packets and chunks own copies of
 * their bytes, so callers may reuse their buffers, but a packet's player is a bare pointer.
 */
#include "online/voice/voice_chat.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/session/session_member.h"
#include "core/shared/shared_object.h"
#include "online/constants.h"
#include "online/people/friends.h"
#include "online/platform/platform_services.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;

bool voice_player_is_local(const SessionMember* player) { return object_is_local(&player->shared); }

// Either flag mutes the player, and the result is exactly 0 or 1, which apply_mute relies on when
// it compares it with the list's answer.
uint8_t voice_player_muted(const SessionMember* player) {
  return (player->locally_muted || player->extra_flag) ? 1 : 0;
}

uint32_t voice_player_value(const SessionMember* player) {
  return uint32_t(object_value_or_override(&player->shared));
}

uint64_t voice_player_xuid(const SessionMember* player) {
  uint8_t bytes[8] = {};
  // A shorter identity is padded with zeros on the right: the two bytes 01 02 give
  // 0x0102000000000000. Bytes past the eighth are ignored.
  const uint32_t n = std::min<uint32_t>(player->identity_block.length, 8);
  std::memcpy(bytes, player->identity_block.block, n);
  return load_be64(bytes);
}

VoicePacket* voice_packet_create(SessionMember* player, const uint8_t* data, uint32_t size) {
  auto* p = new VoicePacket;
  p->player = player;
  p->data = new uint8_t[size];
  // A size of 0 makes a valid empty packet, and data is then not read.
  if (size) std::memcpy(p->data, data, size);
  p->size = size;
  return p;
}

void voice_packet_destroy(VoicePacket* packet) {
  packet->player = nullptr;
  delete[] packet->data;
  packet->data = nullptr;
  packet->size = 0;
  delete packet;
}

// Drops the chunk pointers without freeing them, so it is meant for a queue that holds no chunks.
void voice_chunk_queue_init(VoiceChunkQueue* queue) {
  queue->total = 0;
  queue->chunks.clear();
}

void voice_chunk_queue_destroy(VoiceChunkQueue* queue) {
  for (VoiceChunk* c : queue->chunks) {
    delete[] c->data;
    delete c;
  }
  // Swapping with an empty vector also gives back the vector's storage, which clear would keep.
  std::vector<VoiceChunk*>().swap(queue->chunks);
  queue->total = 0;
}

void voice_chunk_queue_append(VoiceChunkQueue* queue, const uint8_t* data, uint32_t size) {
  // An empty chunk would stop every later drain at itself.
  if (size == 0) return;
  auto* c = new VoiceChunk;
  c->data = new uint8_t[size];
  std::memcpy(c->data, data, size);
  c->size = size;
  queue->total += size;
  queue->chunks.push_back(c);
}

uint32_t voice_chunk_queue_total(const VoiceChunkQueue* queue) { return queue->total; }

// Copies from the front across chunk borders until the room or the chunks run out. With room for
// 420 and chunks of 300 and 200, it takes 300 and then 120, leaving read_pos at 120 in the second
// chunk. The total falls from 500 to 200, not 80, because a chunk leaves the total only once it is
// fully read.
void voice_chunk_queue_drain(VoiceChunkQueue* queue, uint8_t* out, uint32_t* size) {
  const uint32_t capacity = *size;
  uint32_t copied = 0;
  while (copied < capacity && !queue->chunks.empty()) {
    VoiceChunk* c = queue->chunks.front();
    const uint32_t avail = c->size - c->read_pos;
    if (avail == 0) break;
    const uint32_t k = std::min(capacity - copied, avail);
    std::memcpy(out + copied, c->data + c->read_pos, k);
    c->read_pos += k;
    copied += k;
    // Bytes left in the chunk mean the output is full; the chunk stays at the front for the next
    // drain.
    if (c->read_pos != c->size) break;
    queue->total -= c->size;
    delete[] c->data;
    delete c;
    queue->chunks.erase(queue->chunks.begin());
  }
  *size = copied;
}

VoiceChatWorker::VoiceChatWorker(VoiceChat* chat) : GameThread(oc::kVoiceWorkerName, oc::kVoiceWorkerStack), owner(chat) {}

int32_t VoiceChatWorker::run() {
  thread_set_priority_affinity(oc::kVoiceWorkerThreadCode);
  for (;;) {
    mutex_lock(owner->lock);
    for (VoicePacket* p : owner->incoming) {
      owner->submit_remote(p->player, p->data, p->size);
      voice_packet_destroy(p);
    }
    owner->incoming.clear();
    mutex_unlock(owner->lock);
  }
}

// The worker just stores the address of this object, which is still under construction at that
// point.
VoiceChat::VoiceChat() : worker(this), flush_interval(oc::kVoiceFlushInterval) {
  voice_chunk_queue_init(&outgoing_chunks);
  net_time_clear(&send_clock);
}

// Flushing here means destroying: packets still waiting are neither sent nor played. The derived
// part is already gone, so its operations can no longer be called.
VoiceChat::~VoiceChat() {
  voice_chat_flush_packets(this, &outgoing);
  voice_chat_flush_packets(this, &incoming);
  pending_friend_checks.clear();
  voice_chunk_queue_destroy(&outgoing_chunks);
}

void VoiceChat::step() { voice_chat_step(this); }
void VoiceChat::send_voice(SessionMember* player, const uint8_t* data, uint32_t size) {
  member_send_chat(player, data, size);
}
void VoiceChat::register_member(SessionMember* member) { voice_chat_player_added(this, member); }
void VoiceChat::local_mute(SessionMember* member) { voice_chat_mute_changed(this, member); }
void VoiceChat::playback(SessionMember* member, const uint8_t* data, uint32_t count) {
  voice_chat_receive(this, member, data, count);
}
void VoiceChat::member_left(SessionMember* member) { voice_chat_player_removed(this, member); }

void voice_chat_set_queued(VoiceChat* chat) {
  if (chat->queued == 0) chat->queued = 1;
}
void voice_chat_set_friends_only(VoiceChat* chat, uint8_t flag) { chat->friends_only = flag; }
// Goes through the virtual getter, while player_added and step read the field directly; an
// override would change this answer but not theirs.
uint8_t voice_chat_friends_only(VoiceChat* chat) { return chat->friends_only_get(); }
uint32_t voice_chat_mute_mask(const VoiceChat* chat) { return chat->mute_mask; }

// A remote player is queued for the friends check only if friends_only is already set, so the flag
// has to be settled before players are added. local_player is set before add_talker runs.
void voice_chat_player_added(VoiceChat* chat, SessionMember* player) {
  if (voice_player_is_local(player))
    chat->local_player = player;
  else if (chat->friends_only)
    chat->pending_friend_checks.push_back(player);
  chat->add_talker(player);
}

void voice_chat_player_removed(VoiceChat* chat, SessionMember* player) {
  auto& pending = chat->pending_friend_checks;
  // Without this, the next friends pass would read a player who has left.
  pending.erase(std::remove(pending.begin(), pending.end(), player), pending.end());
  if (chat->local_player == player) chat->local_player = nullptr;
  chat->remove_talker(player);
}

void voice_chat_mute_changed(VoiceChat* chat, SessionMember* player) {
  const uint32_t v = voice_player_value(player);
  // A shift by 32 or more is undefined, so slots outside the mask leave it alone; slot 5 sets or
  // clears 0x20. The platform is told in either case.
  if (v < 32) {
    if (voice_player_muted(player))
      chat->mute_mask |= 1u << v;
    else
      chat->mute_mask &= ~(1u << v);
  }
  chat->apply_mute(player);
}

void voice_chat_queue_local(VoiceChat* chat, const uint8_t* data, uint32_t size) {
  if (chat->queued) {
    // local_player may be null here; the step then destroys the packet without sending it.
    VoicePacket* p = voice_packet_create(chat->local_player, data, size);
    mutex_lock(chat->lock);
    chat->outgoing.push_back(p);
    mutex_unlock(chat->lock);
    return;
  }
  voice_chunk_queue_append(&chat->outgoing_chunks, data, size);
  // Starts the clock with the first chunk after a clear. Later chunks do not restart it, so a
  // steady stream of captures cannot keep putting off the timed flush.
  if (chat->send_clock == 0) net_time_now(&chat->send_clock);
}

void voice_chat_receive(VoiceChat* chat, SessionMember* player, const uint8_t* data, uint32_t size) {
  // Mutes are tested on arrival, so a packet already in the incoming list is still played after
  // its player is muted.
  if (voice_player_muted(player)) return;
  if (!chat->queued) {
    chat->submit_remote(player, data, size);
    return;
  }
  VoicePacket* p = voice_packet_create(player, data, size);
  mutex_lock(chat->lock);
  chat->incoming.push_back(p);
  mutex_unlock(chat->lock);
}

namespace {

void friends_pass(VoiceChat* chat) {
  // Until the local player is known, the candidates stay pending and are tried again on the next
  // step.
  if (!chat->local_player || chat->pending_friend_checks.empty()) return;
  friends_list_refresh(0);
  for (SessionMember* player : chat->pending_friend_checks) {
    const uint64_t xuid = voice_player_xuid(player);
    const bool friend_of_user =
        std::any_of(friends_list.entries.begin(), friends_list.entries.end(),
                    [xuid](const TextRecord128& e) { return e.user_id == xuid; });
    if (!friend_of_user && !voice_player_muted(player)) member_mute(player);
  }
  // Each candidate is checked once; a later change to the friends list does not bring the player
  // back here.
  chat->pending_friend_checks.clear();
}

}  // namespace

void voice_chat_step(VoiceChat* chat) {
  if (chat->friends_only) friends_pass(chat);
  // Runs before the sending part, so data captured in this step can leave in the same step. It
  // must also run before the lock is taken below, since queue_local takes that lock itself.
  chat->capture_local();
  if (!chat->queued) {
    const uint32_t t = voice_chunk_queue_total(&chat->outgoing_chunks);
    if (t != 0 && chat->local_player) {
      const float e = net_time_elapsed(&chat->send_clock);
      // Either age or amount triggers a flush: a quiet stream goes out after the interval, a busy
      // one as soon as the threshold is reached. One step sends at most one buffer.
      if (e > chat->flush_interval || t >= oc::kVoiceFlushThreshold) {
        uint8_t buffer[oc::kVoiceFlushBuffer] = {};
        uint32_t n = sizeof buffer;
        voice_chunk_queue_drain(&chat->outgoing_chunks, buffer, &n);
        chat->send_voice(chat->local_player, buffer, n);
        net_time_clear(&chat->send_clock);
      }
    }
    return;
  }
  mutex_lock(chat->lock);
  if (!chat->outgoing.empty()) {
    // Steps with nothing to send are not counted. With a batch of 15 and a capture on every step
    // from the first, the 15th step sends all 15 packets.
    chat->step_count += 1;
    if (chat->step_count % int32_t(oc::kVoiceBatchSteps) == 0) {
      for (VoicePacket* p : chat->outgoing) {
        if (p->player) chat->send_voice(p->player, p->data, p->size);
        voice_packet_destroy(p);
      }
      chat->outgoing.clear();
    }
  }
  // Every packet waiting when the step begins is played: peers send in
  // batches, so one a step would fall further behind with each talker.
  std::vector<VoicePacket*> due;
  // Taking the whole list leaves incoming empty and lets playback run without the lock, so a
  // receiver does not wait for the engine.
  due.swap(chat->incoming);
  mutex_unlock(chat->lock);
  for (VoicePacket* p : due) {
    chat->submit_remote(p->player, p->data, p->size);
    voice_packet_destroy(p);
  }
}

void voice_chat_flush_packets(VoiceChat* chat, std::vector<VoicePacket*>* list) {
  mutex_lock(chat->lock);
  for (VoicePacket* p : *list)
    if (p) voice_packet_destroy(p);
  list->clear();
  mutex_unlock(chat->lock);
}

}  // namespace vantor
