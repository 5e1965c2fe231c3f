/*
 * Moves single game bytes and creation payloads between game state and streams, and creates
 * objects on the local machine. A payload is wrapped in a record, the handler filed under the
 * record class's key makes the game object, and the shared object found for it receives the
 * record. Reads consume their bytes whether or not they store them, so the values after them stay
 * aligned.
 */
#include "core/shared/object_member.h"

#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "core/shared/message_handler.h"
#include "core/shared/object_group.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"

namespace vantor {

namespace sc = session_constants;

ObjectMember::ObjectMember(uint32_t key, bool watched)
    : type_key(key), flags(watched ? sc::kMemberWatched : 0) {}

ByteMember::ByteMember(uint8_t* bound_byte, bool watched)
    : ByteMember(class_type_key(), bound_byte, watched) {}

// The byte is read at once, so the pointer must already be valid; changed() then answers false
// until the game alters the byte.
ByteMember::ByteMember(uint32_t key, uint8_t* bound_byte, bool watched)
    : ObjectMember(key, watched), last_sent(*bound_byte), bound(bound_byte) {}

// The hash is computed on the first call and reused afterwards.
uint32_t ByteMember::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kByteMemberTypeName);
  return key;
}

void ByteMember::write(MessageStream* stream) { stream->write_u8(*bound); }

void ByteMember::read(MessageStream* stream, bool apply) {
  if (!stream->need(1)) return;
  const uint8_t value = stream->read_u8();
  // The byte is already consumed here, which keeps the next member's read in place.
  if (!apply) return;
  *bound = value;
  // A received value is marked for sending through the flag, since changed() will not report it:
  // with 3 bound and 7 read, both the variable and last_sent become 7.
  flags |= sc::kMemberSendPending;
  last_sent = value;
}

CreationRecord::CreationRecord(const PeerDescriptor* source) : ObjectMember(class_type_key(), false) {
  if (source) creation_payload_copy(&payload, source);
}

uint32_t CreationRecord::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kCreationRecordTypeName);
  return key;
}

void CreationRecord::write(MessageStream* stream) { creation_payload_write(stream, &payload); }

void CreationRecord::read(MessageStream* stream, bool apply) { creation_record_read(this, stream, apply); }

void creation_payload_copy(PeerDescriptor* destination, const PeerDescriptor* source) {
  std::memcpy(destination->head, source->head, sizeof(destination->head));
  // Clearing first means a short block leaves no old bytes behind: with length 20, bytes 20 to 127
  // are zero.
  std::memset(destination->data, 0, sizeof(destination->data));
  if (source->data_length <= sizeof(destination->data)) {
    std::memcpy(destination->data, source->data, source->data_length);
  }
  destination->data_length = source->data_length;
  destination->value = source->value;
}

void creation_payload_write(MessageStream* stream, const PeerDescriptor* payload) {
  // The fields add up to the fixed form: 64 bytes of head, 128 of data, 4 of length and 8 of value
  // make 204.
  stream_write_raw64(stream, payload->head);
  data_block_write(stream, payload->data, payload->data_length);
  stream->write_u64(payload->value);
}

// All 128 bytes are written whatever the length says, so data must point to at least that many.
void data_block_write(MessageStream* stream, const uint8_t* data, uint32_t data_length) {
  stream_write_raw128(stream, data);
  stream->write_u32(data_length);
}

void creation_record_read(CreationRecord* record, MessageStream* stream, bool apply) {
  // Reading into a scratch copy keeps a failed read from leaving a half-filled payload in the
  // record.
  PeerDescriptor scratch;
  if (!peer_descriptor_read(&scratch, stream)) return;
  if (apply) record->payload = scratch;
}

PeerDescriptor* creation_record_payload(CreationRecord* record) {
  return static_cast<PeerDescriptor*>(record->value_address());
}

Destructible* object_create_from_payload(ObjectGroup* registry, const PeerDescriptor* payload) {
  const uint32_t type_key = CreationRecord::class_type_key();
  // A failed allocation gives a null record, which object_create_by_factory checks for.
  auto* record = new (std::nothrow) CreationRecord(payload);
  return object_create_by_factory(registry, type_key, record);
}

Destructible* object_create_by_factory(ObjectGroup* registry, uint32_t type_key, CreationRecord* record) {
  auto found = registry->handlers.find(type_key);
  MessageHandler* factory = found == registry->handlers.end() ? nullptr : found->second;
  Destructible* game = nullptr;
  SessionManager* manager = session_manager_get();
  if (factory && record) {
    const int32_t local_slot = manager ? manager->local_slot : sc::kNoSlot;
    game = factory->create(creation_record_payload(record), local_slot);
  }
  SharedObject* shared = game && manager ? registry_find_by_owner(manager, game) : nullptr;
  // The game object may exist without a shared object; it is still returned, and only the record
  // is dropped.
  if (!shared) {
    delete record;
    return game;
  }
  // The record and the full-state flag are in place before the listener is notified, so it finds
  // both set.
  object_set_creation(shared, record, type_key);
  shared->flags |= sc::kFlagFullState;
  object_listener_notify(shared);
  return game;
}

}  // namespace vantor
