// Hands a session manager object messages addressed to a participant that
// slot 0 owns (this machine is slot 1, so the participant is a copy here):
// every one of the participant's message keys, or a key taken from the
// input, with payloads of any length. The input is a run of frames
// {selector u8, sender slot (signed byte), payload length u8, payload};
// selector mod 8 picks the key (7: the next four input bytes as the key).
// A selector with its top bit set addresses instead, by the low bits mod 5,
// a shot the participant shared (the settle, touch or clear key), a shared
// collectible (its take key) or the play's join listener (its join key).
// Each message is copied into a buffer of exactly its size. The copy's peer
// mask names this machine, so fire payloads make their shots here.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "entities/collectibles/collectible.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "core/network/net_memory.h"

namespace {

using namespace vantor;
namespace sc = session_constants;
namespace pc = participant_constants;

void store_le32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t now = 100000;
  SessionContext context;
  context.tick_ms = [&now] { return now; };
  SessionContextScope scope(&context);
  SessionManager* manager = session_manager_get();
  if (!manager) return 0;
  // The last input took every shot it made with it.
  if (large_object_list().next->owner) __builtin_trap();
  manager->local_slot = 1;
  for (int32_t slot = 0; slot < 3; ++slot) manager->slot_present[slot] = 1;
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  ParticipantSpawnRecord spawn{at};
  ParticipantInit init;
  init.spawn = &spawn;
  init.owner_peer = 0;
  init.data_name = "";
  auto* participant = new Participant(init);
  participant->peer_mask = 1u << 1;
  const uint32_t target = participant->shared.key;
  const Vec4 still{0.0f, 0.0f, 0.0f, 0.0f};
  const Vec4 ahead{1.0f, 0.0f, 0.0f, 0.0f};
  LargeWorldObject* shot =
      large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &ahead, 9, 0, 1.0f);
  large_object_share(shot, participant, 1);
  const uint32_t shot_target = shot->shared ? shot->shared->key : sc::kNoKey;
  auto* collectible = new Collectible(&at, 5, 1, "fuzz");
  const uint32_t collectible_target = collectible->shared ? collectible->shared->key : sc::kNoKey;
  auto* listener = new ParticipantJoinListener();
  const uint32_t listener_target = listener->shared.key;
  const uint32_t join_key = ~crc32_string("participant.join");

  size_t pos = 0;
  while (pos + 3 <= size) {
    const uint8_t selector = data[pos];
    const int32_t sender = int8_t(data[pos + 1]);
    size_t length = data[pos + 2];
    pos += 3;
    uint32_t key = 0;
    const bool to_other = (selector & 0x80) != 0;
    uint32_t other_target = shot_target;
    if (to_other) {
      const int which = (selector & 0x7F) % 5;
      if (which < 3) {
        key = large_object_message_keys()[which];
      } else if (which == 3) {
        key = collectible_take_key();
        other_target = collectible_target;
      } else {
        key = join_key;
        other_target = listener_target;
      }
    } else if (selector % 8 == 7) {
      if (pos + 4 > size) break;
      key = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
            uint32_t(data[pos + 3]) << 24;
      pos += 4;
    } else {
      key = ~crc32_string(pc::kMessageKeyTexts[selector % 8]);
    }
    if (length > size - pos) length = size - pos;
    std::vector<uint8_t> message(sc::kHeaderSize + 4 + length);
    message[0] = sc::kTypeObjectMessage;
    message[1] = 0;
    const uint32_t body = uint32_t(4 + length);
    message[2] = uint8_t(body);
    message[3] = uint8_t(body >> 8);
    store_le32(&message[4], to_other ? other_target : target);
    store_le32(&message[8], uint32_t(sender));
    store_le32(&message[12], key);
    if (length) std::memcpy(&message[16], data + pos, length);
    pos += length;
    const bool registered = participant->shared.key != sc::kNoKey;
    const uint32_t used = session_receive_message(message.data(), uint32_t(message.size()), sender);
    if (used > message.size()) __builtin_trap();
    // Only the owner may make the participant leave.
    if (registered && participant->shared.key == sc::kNoKey && sender != 0) __builtin_trap();
    now += 17;
  }
  // Every shot the fire payloads made, then the shared one. A joined
  // participant's shots too: left behind, each input would be slower than
  // the one before.
  const OwningObjectList& shots = large_object_list();
  for (ObjectListNode* node = shots.next; node->owner;) {
    WorldObject* object = node->owner;
    node = node->next;
    if (object != shot) delete object;
  }
  large_world_object_delete(shot, 1);
  // The participants the joins made, the collectibles of the spills and the
  // one shared above.
  for (ObjectListNode* node = target_list().next; node->owner;) {
    WorldObject* object = node->owner;
    node = node->next;
    if (object != participant) delete object;
  }
  collectible_list_clear();
  delete listener;
  delete participant;
  return 0;
}
